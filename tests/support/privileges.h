#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qv::test {

// Tests that need a folder the process cannot write must not run with the
// power to ignore file rights (root in a container). While an object lives,
// the calling thread works without that power; ok() says whether it could be
// given up (or never was held).
class WithoutFileOverride {
public:
    WithoutFileOverride();
    ~WithoutFileOverride();
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool dropped_ = false;
};

// Runs body in a forked child and gives its result (0..255), or -1 when the
// child did not end normally. The child ends with _exit, so nothing of the
// test program runs twice. Meant for tests that change process-wide state
// (mounts, limits) the rest of the suite must not see.
int runInChild(const std::function<int()>& body);

// Exit code a child body uses to say "this machine cannot run the test".
constexpr int kChildCannotRun = 77;

// A plain user of the machine (uid and gid 1000, as the first user of a
// Debian system), for the tests of what root does to a user's files.
constexpr uid_t kPlainUser = 1000;
constexpr gid_t kPlainGroup = 1000;

// Runs body in a forked child that has become the given user with the given
// groups, as runInChild; kChildCannotRun when the child could not become
// that user (not root).
int runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& body);

// The owner, group and mode bits (07777) of a file, for comparing.
struct FileRights {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    bool operator==(const FileRights&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const FileRights& rights) {
    return out << rights.owner << ':' << rights.group << " 0" << std::oct << rights.mode << std::dec;
}
FileRights rightsOf(const std::filesystem::path& file);
// Gives a file or folder the owner, group and mode; false when it cannot.
bool giveRights(const std::filesystem::path& file, const FileRights& rights);
// A folder `name` in `parent` that belongs to the plain user (0755), with
// `parent` opened for everyone to pass through; empty when it cannot be made.
std::filesystem::path makePlainUsersFolder(const std::filesystem::path& parent, const std::string& name);
// A symbolic link to `text` made as root and given to `owner`, as if that
// user had made it; false when it cannot be made.
bool plantLink(const std::string& text, const std::filesystem::path& link, uid_t owner);

}  // namespace qv::test
