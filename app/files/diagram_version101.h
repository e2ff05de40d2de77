#pragma once

// Diagrams of version 1.01, whose layout the engine no longer reads: the
// file is read whole and checked field by field before anything reaches the
// engine, then stored through the engine's accessors with the old cell and
// transformer records converted.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace qv::app {

class DosImportHost;

// What the readers of older diagrams need of the program around them.
struct OldDiagramEnvironment {
    std::filesystem::path systemLibrary;  // SYS_LIB._SL: the diagram's symbols 1..6
    std::function<void()> clearLegend;    // a version-1.01 diagram has no legend
    std::function<void()> clearPanelButtonsBusy;
    // The DOS import's data files and its cell editing; without the editing
    // a DOS-version file is refused.
    std::filesystem::path programFolder;
    DosImportHost* dosImport = nullptr;
};

// 1 when the diagram was loaded, else 0. errorCode: 0 loaded, 2 not a
// diagram, 3 bad size, 4 not found, 1 failure or cancel (the message is
// shown). text1 and text2 receive the two texts, trimmed, in UTF-8. A file
// that fails its checks leaves the engine untouched.
int32_t ReadDiagramVersion101(int32_t& errorCode, const std::string& path, std::string& text1,
                              std::string& text2, const OldDiagramEnvironment& environment);

}  // namespace qv::app
