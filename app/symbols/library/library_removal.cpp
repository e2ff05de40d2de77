#include "app/symbols/library/library_removal.h"

#include <system_error>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/symbols/library/library_places.h"
#include "platform/files/file_lock.h"
#include "platform/text/cp1252.h"

namespace qv::app {

bool RemoveLibraryFile(const std::filesystem::path& library, const std::string& description) {
    const std::filesystem::path path = LibraryInUse(library);
    std::error_code error;
    if (IsShippedLibrary(path)) {
        // A library the program ships stays: the shipped data is only read.
        error = std::make_error_code(std::errc::read_only_file_system);
    } else if (std::filesystem::remove(path, error) && !error) {
        // The library's own lock would linger otherwise; one that another
        // program holds stays, or a third could get in beside it.
        qv::FileLock lock;
        if (lock.tryLock(path, true) == 0) lock.removeAndRelease();
        return true;
    }
    if (!error) error = std::make_error_code(std::errc::no_such_file_or_directory);
    ShowMessage("An error has occured while trying to delete the library [" +
                    cp1252ToUtf8(TrimRightBlanks(description)) + "]: " + error.message() + ".",
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return false;
}

}  // namespace qv::app
