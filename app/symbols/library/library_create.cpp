#include "app/symbols/library/library_create.h"

#include <cstring>
#include <system_error>

#include "app/core/util/file_header.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/symbol_transfer.h"
#include "platform/files/atomic_save.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/write_problem.h"

namespace qv::app {

std::vector<uint8_t> EncodeEmptyLibrary(const std::string& description) {
    std::vector<uint8_t> bytes(static_cast<size_t>(kEmptyLibrarySize));
    std::memcpy(bytes.data(), &SymbolLibraryFileHeader, kFileHeaderSize);
    const std::string text = PadText(description, kLibraryDescriptionSize);
    std::memcpy(bytes.data() + kLibraryDescriptionOffset, text.data(), text.size());
    std::memcpy(bytes.data() + kLibraryDataStart, IndexHeaderLine, IndexEntrySize);
    // The count, 0, is already there.
    return bytes;
}

int32_t WriteEmptyLibrary(const std::filesystem::path& path, const std::string& description) {
    const std::vector<uint8_t> bytes = EncodeEmptyLibrary(description);
    return saveAtomically(path, [&](std::FILE* out) -> int32_t {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0
                                                                               : kErrDeviceIo;
    });
}

int32_t CreateLibraryFile(const std::string& folder, const std::string& name,
                          const std::string& extension, const std::string& description,
                          int32_t seed, const std::filesystem::path& starterFile,
                          const std::filesystem::path& backupFolder) {
    // Named in the folder the user sees; a folder of the shipped data gets
    // the new library in the user's place of it.
    const std::filesystem::path named = std::filesystem::path(folder) / (TrimBlanks(name) + extension);
    for (;;) {
        int32_t error = kErrNone;
        const std::filesystem::path path = LibraryPlaceToWrite(named, error);
        if (error == kErrNone) error = WriteEmptyLibrary(path, TrimBlanks(description));
        if (error == 0) break;
        // A link on the way that is not followed or that leads to no file,
        // the rights, no room and a read-only file system are told as every
        // save tells them; where the user's place of the folder could not
        // be made, what stands in its way.
        const std::filesystem::path target = path.empty() ? UserPlaceOf(named) : path;
        std::string refused = SavePlaceProblem(target);
        if (refused.empty()) refused = writeProblemMessageFor(target, error);
        if (ShowMessage(refused.empty() ? RunTimeErrorText(error) : refused,
                        mb::kRetryCancel | mb::kIconExclamation) != mb::kIdRetry)
            return error;
    }
    if (seed == 0 || UpperAscii(TrimBlanks(name)) == "TRASH_CA") return 0;
    int32_t result = 0;
    PasteSymbolsFromCopyFile(starterFile, named, 0, -1, 0, result, TrimBlanks(description), backupFolder);
    return result;
}

}  // namespace qv::app
