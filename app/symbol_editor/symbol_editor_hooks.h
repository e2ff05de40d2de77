#pragma once

// Puts the symbol editor behind the hooks board: the library window's New
// Symbol and Edit Symbol commands open it through RunSymbolEditor.

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::app {

class AppContext;

// Fills app.editingHooks.RunSymbolEditor. The editor's object clipboard
// lives as long as the hook: objects copied in one editor can be pasted in
// the next.
void InstallSymbolEditor(AppContext& app);

// A symbol just saved into a library that the open diagram uses (by the
// library's description and the symbol's name) takes the library's new
// definition; the cells that show it keep their symbol, go back to their
// first frame when its class changed, and take its new map byte when the
// class's map value comes from the drawing. True when the diagram held it.
bool RefreshDiagramSymbol(AppContext& app, const std::filesystem::path& library, const std::string& description,
                          const std::string& name, int32_t number);

}  // namespace qv::app
