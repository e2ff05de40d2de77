/*
 * Decides when the user is told of libraries left out of the list. Each fill goes through listed,
 * which raises a flag if a file was not told before; takeNews gives the message once and lowers
 * the flag. toldElsewhere marks a file beforehand, so the next fill does not count it as new.
 */
#include "app/symbols/window/left_out_libraries.h"

namespace qv::app {

void LeftOutLibraries::listed(const std::vector<LeftOutLibrary>& leftOut) {
    std::set<std::filesystem::path> now;
    for (const LeftOutLibrary& file : leftOut) {
        now.insert(file.File);
        // News not yet taken stays pending across fills, even though told_ already holds its
        // files.
        news_ = news_ || told_.count(file.File) == 0;
    }
    // A file listed again is told again when it is left out once more.
    told_ = now;
    leftOut_ = leftOut;
    // If nothing is left out any more, pending news is dropped.
    news_ = news_ && !leftOut_.empty();
}

void LeftOutLibraries::toldElsewhere(const std::filesystem::path& file) { told_.insert(file); }

std::string LeftOutLibraries::takeNews() {
    if (!news_) return {};
    news_ = false;
    return LeftOutLibrariesMessage(leftOut_);
}

std::string LeftOutLibrariesMessage(const std::vector<LeftOutLibrary>& leftOut) {
    if (leftOut.empty()) return {};
    std::string text;
    for (const LeftOutLibrary& file : leftOut) text += (text.empty() ? "" : "\r") + file.Reason;
    return text + (leftOut.size() == 1 ? "\r\rIt is left out of the list of libraries."
                                       : "\r\rThey are left out of the list of libraries.");
}

}  // namespace qv::app
