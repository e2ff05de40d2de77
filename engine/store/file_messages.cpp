/*
 * Composes the texts of the boxes shown when a diagram is opened, saved, loaded or repaired, and
 * shows them through the host. A text starts from a fixed sentence or from errorText, and the qv
 * helpers may replace or extend it; an empty string from them means they have nothing to add. The
 * box helper does the showing, and only askRetryOpen uses its answer. pictureReadProblem shows
 * nothing: it returns a sentence that reportSaveUnreadPicture can put in its box.
 */
#include "engine/store/file_messages.h"

#include <string_view>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/store/text_array.h"
#include "platform/host/host_callbacks.h"
#include "platform/files/read_problem.h"
#include "platform/files/write_problem.h"
#include "platform/host/message_box.h"

namespace rungcore::store {
namespace {

// askRetryOpen compares errorText with this, so it must match the text GETERRMESSAGE gives
// character for character, or the sentence that names the file is not reached.
constexpr std::string_view kUnknownError = "Unknown error.";
constexpr const char* kDiagramKind = "ladder diagram";

std::string errorText(int32_t error) {
    // The first call passes no buffer and only asks for the length; one more byte makes room for
    // the terminator. "Unknown error." has 14 characters, so the buffer takes 15.
    std::string text(static_cast<size_t>(GETERRMESSAGE(error, nullptr, 0)) + 1, '\0');
    GETERRMESSAGE(error, text.data(), static_cast<int32_t>(text.size()));
    // Drops the terminator's byte; left in, it would count as part of the string and spoil the
    // comparison with kUnknownError.
    text.pop_back();
    return text;
}

// Names are the file system's text, given to the box as it spells them:
// the host's boxes read UTF-8, as the program's own messages are written.
std::string unknownAccess(const std::string& fileName) {
    return "An unknown error has occured while accessing the file " + fileName;
}

// Returns the id of the button pressed, which matters only where there is more than one button.
int32_t box(const std::string& text, const char* caption, int32_t style) {
    return qvHostMessageBox(text.c_str(), caption, style);
}

}  // namespace

bool askRetryOpen(const std::string& fileName, int32_t error, bool loading) {
    std::string text = errorText(error);
    // Saving, no room or a read-only file system is told as every writer
    // tells it, naming the file.
    if (const std::string problem = loading ? "" : qv::writeProblemMessageFor(fileName, error); !problem.empty()) {
        // Replaces the error's own text, since this message already names the file and the reason.
        text = problem;
    } else if (text == kUnknownError) {
        // The general text says nothing about which file failed, so it gives way to one that does.
        // When loading, the number follows as the only clue to the cause.
        text = unknownAccess(fileName) + ".";
        if (loading) text += "\r\rError code:  " + std::to_string(error);
    }
    // A file that cannot be read is named with its reason; a name that
    // holds no regular file stays so however often it is tried.
    bool retry = true;
    // Saving skips this block and so keeps Retry and Cancel whatever the error.
    if (loading) {
        if (const std::string why = qv::cannotReadMessage(fileName, error, kDiagramKind); !why.empty())
            text += "\r\r" + why;
        retry = qv::retryCanHelp(fileName, error);
    }
    const int32_t buttons = retry ? qv::mb::kRetryCancel : qv::mb::kOk;
    // With OK alone the box cannot answer Retry, so the result is false, as for Cancel.
    return box(text, RUNGCORE_CAPTION, buttons | qv::mb::kIconExclamation) == qv::mb::kIdRetry;
}

void reportSaveFailure(const std::string& fileName, int32_t error) {
    // Room can be made: the user is told what stood in the way.
    const std::string problem = qv::writeProblemMessageFor(fileName, error);
    // Without a specific reason only the file is named; unlike the load reports, the error's text
    // is not added.
    const std::string text = problem.empty() ? unknownAccess(fileName) + "." : problem;
    box(text, RUNGCORE_ERROR_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

void reportLoadFailure(const std::string& fileName, int32_t error) {
    box(unknownAccess(fileName) + ":\r\n" + errorText(error), RUNGCORE_ERROR_CAPTION,
        qv::mb::kOk | qv::mb::kIconExclamation);
}

void reportReadFailure(const std::string& fileName, int32_t error) {
    std::string text = unknownAccess(fileName) + ":\r\n" + errorText(error);
    // The reason comes after the error's text and does not replace it, so both are shown.
    if (const std::string why = qv::cannotReadMessage(fileName, error, kDiagramKind); !why.empty())
        text += "\r\r" + why;
    box(text, RUNGCORE_ERROR_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

void reportDamagedDiagram(const std::string& fileName) {
    box("The file '" + fileName +
            "' is either not a valid ladder diagram file or the file is corrupted.",
        RUNGCORE_ERROR_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

// `what` is set into the middle of the sentence, so it must be a phrase that can follow "it
// holds", without a full stop.
void reportSaveTooLarge(const std::string& fileName, const std::string& what) {
    box("The diagram cannot be saved to the file " + fileName + ": it holds " + what +
            ", which a diagram file cannot store.",
        RUNGCORE_ERROR_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

std::string pictureReadProblem(const std::filesystem::path& file, int32_t error) {
    // The helper's sentence is preferred; the fallback names the file itself, so either way the
    // caller need not add the name.
    if (std::string why = qv::cannotReadMessage(file, error, "picture"); !why.empty()) return why;
    return "The picture file '" + file.string() + "' cannot be read: " + errorText(error);
}

void reportSaveUnreadPicture(const std::string& fileName, const std::string& problem) {
    box("The diagram cannot be saved to the file " + fileName + ":\r\r" + problem, RUNGCORE_ERROR_CAPTION,
        qv::mb::kOk | qv::mb::kIconExclamation);
}

void reportPictureFailure(const std::string& pictureFile, int32_t error) {
    std::string text =
        "An error has occured while loading one or more of the legends picture boxes. Some of the "
        "picture boxes may not appear correctly because of this problem.";
    // An error without a write problem adds nothing, and the general sentence stands alone with
    // neither file nor number.
    if (const std::string problem = qv::writeProblemMessageFor(pictureFile, error); !problem.empty())
        text += "\r\r" + problem;
    box(text, RUNGCORE_CAPTION, qv::mb::kOk | qv::mb::kIconExclamation);
}

// Only tells the user; the repair itself is not done here.
void reportMultiCellRepair() {
    box("This file appears to have corrupt information. An attempt will be made to restore the file. "
        "Some items in your diagram may have been lost due to this corruption.",
        RUNGCORE_REPAIR_CAPTION, qv::mb::kOk);
}

void reportFontRepair() {
    // The font is spelled out in the text, so it has to stay the same as the one the repair puts
    // in.
    box("One or more font types in the diagram were invalid. The fonts have been changed to use the "
        "font 'Arial'.",
        RUNGCORE_REPAIR_CAPTION, qv::mb::kOk);
}

}  // namespace rungcore::store
