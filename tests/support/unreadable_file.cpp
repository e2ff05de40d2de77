#include "tests/support/unreadable_file.h"

#include <sys/stat.h>

#include <fstream>
#include <system_error>

#include "tests/support/temp_folder.h"

namespace qv::test {

const char* nameOf(Unreadable kind) {
    switch (kind) {
    case Unreadable::Pipe: return "a named pipe";
    case Unreadable::Folder: return "a folder";
    case Unreadable::LinkToZero: return "a link to /dev/zero";
    case Unreadable::TooLarge: return "a file too large";
    case Unreadable::NoReadPermission: return "a file the user may not read";
    case Unreadable::LinkLoop: return "a link to itself";
    case Unreadable::DanglingLink: return "a link to nothing";
    }
    return "";
}

std::string reasonOf(Unreadable kind, const std::string& fileKind) {
    switch (kind) {
    case Unreadable::Pipe: return "it is a named pipe, not a regular file";
    case Unreadable::Folder: return "it is a folder, not a regular file";
    case Unreadable::LinkToZero: return "it is a device, not a regular file";
    case Unreadable::TooLarge: return "it is too large to be a " + fileKind;
    case Unreadable::NoReadPermission: return "you have no permission to read it";
    case Unreadable::LinkLoop: return "it is a loop of symbolic links";
    case Unreadable::DanglingLink: return "it is a link to a file that does not exist";
    }
    return {};
}

UnreadableFile::UnreadableFile(const std::filesystem::path& path, Unreadable kind, uint64_t largeBytes)
    : path_(path) {
    std::error_code error;
    switch (kind) {
    case Unreadable::Pipe:
        pipe_ = std::make_unique<NamedPipe>(path);
        made_ = pipe_->made();
        break;
    case Unreadable::Folder: made_ = std::filesystem::create_directory(path, error); break;
    case Unreadable::LinkToZero:
        std::filesystem::create_symlink("/dev/zero", path, error);
        made_ = !error;
        break;
    case Unreadable::TooLarge:
        { std::ofstream(path, std::ios::binary); }
        std::filesystem::resize_file(path, largeBytes, error);
        made_ = !error;
        break;
    case Unreadable::LinkLoop:
        std::filesystem::create_symlink(path.filename(), path, error);
        made_ = !error;
        break;
    case Unreadable::DanglingLink:
        std::filesystem::create_symlink(path.filename().string() + ".gone", path, error);
        made_ = !error;
        break;
    case Unreadable::NoReadPermission:
        writeBytes(path, "not to be read");
        plainUser_ = std::make_unique<WithoutFileOverride>();
        made_ = ::chmod(path.c_str(), 0) == 0 && plainUser_->ok();
        break;
    }
}

UnreadableFile::~UnreadableFile() {
    plainUser_.reset();
    pipe_.reset();
    std::error_code error;
    std::filesystem::remove(path_, error);
}

}  // namespace qv::test
