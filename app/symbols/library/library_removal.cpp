#include "app/symbols/library/library_removal.h"

#include <system_error>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_session.h"
#include "platform/text/cp1252.h"

namespace qv::app {

bool RemoveLibraryFile(const std::filesystem::path& library, const std::string& description) {
    const std::filesystem::path path = LibraryInUse(library);
    std::error_code error;
    if (IsShippedLibrary(path)) {
        // A library the program ships stays: the shipped data is only read.
        error = std::make_error_code(std::errc::read_only_file_system);
    } else if (std::filesystem::remove(path, error) && !error) {
        // The lock beside it belongs to the library and would linger otherwise.
        std::error_code ignored;
        std::filesystem::remove(LibraryLockPath(path), ignored);
        return true;
    }
    if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    ShowMessage("An error has occured while trying to delete the library [" +
                    cp1252ToUtf8(TrimRightBlanks(description)) + "]: " + error.message() + ".",
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return false;
}

}  // namespace qv::app
