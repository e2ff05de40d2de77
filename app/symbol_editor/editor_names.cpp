/*
 * Reads the frame and connection-point names into a local object, repeats the read while the user
 * asks for it, and moves the result to the caller only at the end, so a false return leaves the
 * caller's names as they were.
 */
#include "app/symbol_editor/editor_names.h"

#include <cstring>

#include "app/core/util/file_problems.h"
#include "app/core/util/messages.h"
#include "platform/files/file_names.h"
#include "platform/files/runtime_errors.h"

namespace qv::app {

namespace {

constexpr float kCheckValue = 12345.543f;

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

bool LoadEditorNames(const std::filesystem::path& folder, SymbolEditorNames& names) {
    const std::filesystem::path path =
        findFileNoCase(folder, SymbolEditorNamesFile).value_or(folder / SymbolEditorNamesFile);
    for (;;) {
        // Fresh for each try, so nothing of a failed read is carried into the next.
        SymbolEditorNames read;
        const int32_t error = ReadSymbolEditorNames(path, read);
        if (const UnreadableAnswer answer = TellUnreadableFile(path, error, "data file");
            answer != UnreadableAnswer::NotTold) {
            if (answer == UnreadableAnswer::Retry) continue;
            return false;
        }
        // Only errors that TellUnreadableFile has not told get here, so a failure gives one
        // message, not two.
        if (error != kErrNone) {
            ShowMessage("An unknown error has occured while accessing the file 'SYMEDIT.DAT'. Unable to "
                        "continue loading the Symbol Editor.",
                        mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
            return false;
        }
        if (!sameBits(read.CheckValue, kCheckValue)) {
            ShowMessage("Error reading file 'SYMEDIT.DAT'.", mb::kOk | mb::kIconExclamation,
                        kProgramErrorCaption);
            // Only the frame names are blanked; the rest goes on to the caller.
            for (auto& frames : read.FrameNames) frames.fill(std::string());
        }
        names = std::move(read);
        return true;
    }
}

}  // namespace qv::app
