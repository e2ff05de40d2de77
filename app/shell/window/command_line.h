#pragma once

// The program's command line, taken argument by argument: a bare file name,
// "/load <file>", "/noautoload", "/noini", "/nofontcheck",
// "/ChangeBitmapBackgroundColor [n]"; switches also with "--", matched as
// whole arguments and without regard to case.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::app {

struct CommandLine {
    // The bare name or /load's value, whole (WholeFileName): the file it names
    // in the folder the program was started in. Empty when none.
    std::string FileName;
    bool LoadSwitch = false;
    bool NoAutoLoad = false;
    bool NoIni = false;
    bool NoFontCheck = false;
    std::optional<int32_t> BitmapBackgroundColor;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// A file name as a shell might have passed it: surrounding quotes removed,
// inner blanks kept.
std::string UnquoteFileName(const std::string& name);

}  // namespace qv::app
