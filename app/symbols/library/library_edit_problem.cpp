#include "app/symbols/library/library_edit_problem.h"

#include "app/core/util/file_problems.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/util/refused_links.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/library_reads.h"
#include "app/symbols/library/library_validation.h"
#include "platform/files/read_problem.h"
#include "platform/files/write_problem.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

std::string unableToChange(const std::string& description) {
    return " Unable to change the library [" + cp1252ToUtf8(TrimRightBlanks(description)) + "].";
}

bool tellWriteProblem(const std::string& problem, const std::string& description) {
    if (problem.empty()) return false;
    ShowMessage(problem + unableToChange(description), mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    return true;
}

// What stands instead of a library file at the name a change opens (a
// folder, a link that leads to no file), or why the file there may not be
// read: the user's copy of a shipped library first, then the library
// itself; empty where a file that can be read, or nothing, stands there.
std::string noLibraryFileMessage(const std::filesystem::path& library) {
    for (const std::filesystem::path& file : {UserPlaceOf(library), library}) {
        if (file.empty()) continue;
        std::string why;
        LibraryReadProblem(file, why);
        if (!why.empty()) return why;
    }
    return {};
}

}  // namespace

std::string LibraryNotWritableText(const LibraryEditProblem& problem, const std::string& description) {
    if (problem.PlantedLink) return LinkRefusalMessage(problem.File) + unableToChange(description);
    return CannotWriteMessage(problem.File.string(), problem.FileError, NameLinks::Follow, unableToChange(description));
}

std::string LibraryLockFailedText(const LibraryEditProblem& problem, const std::string& description) {
    return "The library [" + cp1252ToUtf8(TrimRightBlanks(description)) +
           "] cannot be changed: " + LockFileProblem(problem.LockFile.string(), problem.LockError);
}

bool ReportLibraryEditProblem(LibraryOpenStatus status, const std::filesystem::path& library,
                              const LibraryEditProblem& problem, const std::string& description) {
    switch (status) {
    case LibraryOpenStatus::Invalid: ReportInvalidLibrary(library); return true;
    case LibraryOpenStatus::UserFolderFailed: ReportUserFolderProblem(problem.Folder, description); return true;
    case LibraryOpenStatus::NotWritable:
        ShowMessage(LibraryNotWritableText(problem, description), mb::kOk | mb::kIconExclamation,
                    kProgramErrorCaption);
        return true;
    case LibraryOpenStatus::LockFailed:
        ShowMessage(LibraryLockFailedText(problem, description), mb::kOk | mb::kIconExclamation,
                    kProgramErrorCaption);
        return true;
    // A file that may not be read is no library in use.
    case LibraryOpenStatus::InUse:
    case LibraryOpenStatus::Missing:
    case LibraryOpenStatus::Failed: {
        const std::string why = noLibraryFileMessage(library);
        if (why.empty()) return false;
        ShowMessage(why + unableToChange(description),
                    mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        return true;
    }
    default: return false;
    }
}

bool ReportLibraryWriteProblem(const LibrarySession& session, const std::string& description) {
    return tellWriteProblem(qv::writeProblemMessage(session.path(), session.writeError()), description);
}

bool ReportLibraryWriteProblem(const std::filesystem::path& file, int32_t error, const std::string& description) {
    return tellWriteProblem(qv::writeProblemMessageFor(file, error), description);
}

}  // namespace qv::app
