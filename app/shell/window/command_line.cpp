#include "app/shell/window/command_line.h"

#include <charconv>

#include "app/core/util/path_utils.h"
#include "app/core/util/whole_file_name.h"

namespace qv::app {

namespace {

// The switch's name in capitals without its "/" or "--", or empty when the
// argument is none of the switches (a path such as "/home/me/a.lad").
std::string switchName(const std::string& argument) {
    std::string name;
    if (argument.size() > 2 && argument.compare(0, 2, "--") == 0)
        name = UpperAscii(argument.substr(2));
    else if (argument.size() > 1 && argument[0] == '/')
        name = UpperAscii(argument.substr(1));
    for (const char* known : {"LOAD", "NOAUTOLOAD", "NOINI", "NOFONTCHECK", "CHANGEBITMAPBACKGROUNDCOLOR"})
        if (name == known) return name;
    return {};
}

std::optional<int32_t> number(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::string UnquoteFileName(const std::string& name) {
    // The shell has split the words already: blanks an argument holds are
    // its name's.
    std::string text = name;
    if (text.size() >= 2 && ((text.front() == '"' && text.back() == '"') ||
                             (text.front() == '\'' && text.back() == '\'')))
        text = text.substr(1, text.size() - 2);
    return text;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = switchName(arguments[i]);
        const bool hasNext = i + 1 < arguments.size() && switchName(arguments[i + 1]).empty();
        if (name == "LOAD") {
            line.LoadSwitch = true;
            if (hasNext) line.FileName = WholeFileName(UnquoteFileName(arguments[++i]));
        } else if (name == "NOAUTOLOAD") {
            line.NoAutoLoad = true;
        } else if (name == "NOINI") {
            // Only the bare switch counts; "/noini 0" still reads the settings.
            if (hasNext && number(arguments[i + 1])) {
                ++i;
            } else {
                line.NoIni = true;
            }
        } else if (name == "NOFONTCHECK") {
            line.NoFontCheck = true;
        } else if (name == "CHANGEBITMAPBACKGROUNDCOLOR") {
            std::optional<int32_t> value;
            if (hasNext) value = number(arguments[i + 1]);
            if (value) ++i;
            line.BitmapBackgroundColor = value.value_or(1);
        } else if (name.empty() && line.FileName.empty() && !arguments[i].empty()) {
            line.FileName = WholeFileName(UnquoteFileName(arguments[i]));
        }
    }
    return line;
}

}  // namespace qv::app
