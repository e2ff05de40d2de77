#include "app/symbols/library/library_removal.h"

#include <cerrno>
#include <system_error>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "platform/files/file_lock.h"
#include "platform/text/cp1252.h"

namespace qv::app {

bool RemoveLibraryFile(const std::filesystem::path& library, const std::string& description) {
    const std::filesystem::path path = LibraryInUse(library);
    std::filesystem::path refusedLink;
    // A library the program ships stays: the shipped data is only read.
    const int error = IsShippedLibrary(path) ? EROFS : RemoveLibraryEntry(path, refusedLink);
    if (error == 0) {
        // The library's own lock would linger otherwise; one that another
        // program holds stays, or a third could get in beside it.
        qv::FileLock lock;
        if (lock.tryLock(path, true) == 0) lock.removeAndRelease();
        return true;
    }
    const std::string shown = cp1252ToUtf8(TrimRightBlanks(description));
    ShowMessage(refusedLink.empty()
                    ? "An error has occured while trying to delete the library [" + shown +
                          "]: " + std::generic_category().message(error) + "."
                    : "An error has occured while trying to delete the library [" + shown + "].\r\r" +
                          LinkRefusalMessage(refusedLink),
                mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return false;
}

}  // namespace qv::app
