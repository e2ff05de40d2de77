#include "app/shell/hand_over/socket_place.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QHash>

#include "platform/files/link_rule.h"

namespace fs = std::filesystem;

namespace qv::app {

namespace {

// A socket's address holds its name and an ending zero; Qt listens at
// names one byte shorter still.
constexpr size_t kLongestSocketName = sizeof(sockaddr_un::sun_path) - 2;

// A folder of this user's that nobody else may put anything into.
bool onlyTheUsers(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder itself (not a link), and no folder on the way to it that
// another user could exchange.
bool usableFolder(const fs::path& folder) {
    struct stat info {};
    return folder.is_absolute() && ::lstat(folder.c_str(), &info) == 0 && onlyTheUsers(info) &&
           onlyOursToChange(folder);
}

// The private folder, made where it is not there yet, and taken only as
// what it is once opened: a folder of the user's (one that another user
// made first, or a link, fails).
fs::path privateFolder(const fs::path& tempRoot) {
    if (!tempRoot.is_absolute()) return {};
    const fs::path folder = tempRoot / ("quellorvane-" + std::to_string(::geteuid()));
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat opened {};
    const bool ours = ::fstat(fd, &opened) == 0 && onlyTheUsers(opened);
    ::close(fd);
    return ours && usableFolder(folder) ? folder : fs::path();
}

QString socketIn(const fs::path& folder, const fs::path& workFolder) {
    if (folder.empty()) return {};
    const QString name = QStringLiteral("quellorvane-%1").arg(qHash(QString::fromStdString(workFolder.string())));
    const QString path = QFile::decodeName(folder.c_str()) + QLatin1Char('/') + name;
    return static_cast<size_t>(QFile::encodeName(path).size()) <= kLongestSocketName ? path : QString();
}

}  // namespace

QString HandOverSocketName(const fs::path& workFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return HandOverSocketName(workFolder, runtime ? runtime : "", QFile::encodeName(QDir::tempPath()).toStdString());
}

QString HandOverSocketName(const fs::path& workFolder, const std::string& runtimeFolder, const fs::path& tempRoot) {
    // A runtime folder too deep for the name leaves the private folder.
    if (!runtimeFolder.empty() && usableFolder(runtimeFolder)) {
        const QString name = socketIn(runtimeFolder, workFolder);
        if (!name.isEmpty()) return name;
    }
    return socketIn(privateFolder(tempRoot), workFolder);
}

}  // namespace qv::app
