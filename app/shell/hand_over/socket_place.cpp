#include "app/shell/hand_over/socket_place.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <QFile>
#include <QHash>

#include "platform/files/save_place.h"
#include "platform/files/temp_root.h"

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

// The runtime folder, where it is a folder of the user's that nobody else
// may write and no other user can exchange on its way.
fs::path usableRuntimeFolder(const fs::path& runtime) {
    SavePlace place;
    if (runtime.empty() || !reachRuntimeFolder(runtime, place)) return {};
    struct stat info {};
    return ::fstat(place.folder(), &info) == 0 && onlyTheUsers(info) ? place.folderPath() : fs::path();
}

// The private folder, made in the temporary folder where it is not there
// yet, when no other user can exchange that folder or one on its way or
// take the name away: nothing is made elsewhere. It is made and then
// opened in the one folder reached, and taken only as what it is: a folder
// of the user's (one that another user made first, or a link, fails).
fs::path privateFolder(const fs::path& tempRoot) {
    SavePlace root;
    if (!reachTempRoot(tempRoot, root)) return {};
    const std::string name = "quellorvane-" + std::to_string(::geteuid());
    if (::mkdirat(root.folder(), name.c_str(), 0700) != 0 && errno != EEXIST) return {};
    const int fd = ::openat(root.folder(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat opened {};
    const bool ours = ::fstat(fd, &opened) == 0 && onlyTheUsers(opened);
    ::close(fd);
    return ours ? root.folderPath() / name : fs::path();
}

QString socketIn(const fs::path& folder, const fs::path& workFolder) {
    if (folder.empty()) return {};
    const QString name = QStringLiteral("quellorvane-%1").arg(qHash(QString::fromStdString(workFolder.string())));
    const QString path = QFile::decodeName(folder.c_str()) + QLatin1Char('/') + name;
    return static_cast<size_t>(QFile::encodeName(path).size()) <= kLongestSocketName ? path : QString();
}

// The temporary folder as the environment names it, as Qt takes it (the
// one the start judged: keepTempRootToTheRuleOfLinks): Qt's own name for
// it has its links already followed, unjudged.
fs::path namedTempRoot() {
    const char* named = std::getenv("TMPDIR");
    return named && *named ? fs::path(named) : fs::path("/tmp");
}

}  // namespace

QString HandOverSocketName(const fs::path& workFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return HandOverSocketName(workFolder, runtime ? runtime : "", namedTempRoot());
}

QString HandOverSocketName(const fs::path& workFolder, const std::string& runtimeFolder, const fs::path& tempRoot) {
    // A runtime folder too deep for the name leaves the private folder.
    const QString name = socketIn(usableRuntimeFolder(runtimeFolder), workFolder);
    return !name.isEmpty() ? name : socketIn(privateFolder(tempRoot), workFolder);
}

}  // namespace qv::app
