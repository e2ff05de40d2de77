/*
 * Runs test code with fewer rights than the test program has, and gives files their owners and
 * modes. WithoutFileOverride lowers the effective capabilities in place and raises them again when
 * it goes; runAsUser gives up its user for good, and so does it in a child forked by runInChild.
 */
#include "tests/support/privileges.h"

#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>

#include "tests/support/lone_fork.h"

namespace qv::test {

namespace {

// Both capabilities are numbered below 32, so data[0] holds them and data[1] goes back as read.
constexpr unsigned kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool readCaps(__user_cap_header_struct& header, __user_cap_data_struct (&data)[2]) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

// The permitted set is left alone, since a bit dropped from it could not be raised again.
bool setEffective(bool withOverride) {
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!readCaps(header, data)) return false;
    if (withOverride)
        data[0].effective |= (data[0].permitted & kOverrideBits);
    else
        data[0].effective &= ~kOverrideBits;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutFileOverride::WithoutFileOverride() {
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!readCaps(header, data)) return;
    // Nothing to drop: dropped_ stays false, so the destructor raises nothing.
    if ((data[0].effective & kOverrideBits) == 0) {
        ok_ = true;
        return;
    }
    dropped_ = ok_ = setEffective(false);
}

WithoutFileOverride::~WithoutFileOverride() {
    if (dropped_) setEffective(true);
}

int runInChild(const std::function<int()>& body) {
    const pid_t child = forkAlone();
    if (child < 0) return -1;
    if (child == 0) {
        int code = 1;
        try {
            // An exit status keeps eight bits: a body returning 256 would look like 0 to the
            // parent.
            code = body();
        } catch (const std::exception&) {
            code = 2;
        }
        ::_exit(code);
    }
    return waitForChild(child);
}

int runAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<int()>& body) {
    return runInChild([&] {
        // The user changes last: once root is given up, setgroups and setgid would be refused.
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            return kChildCannotRun;
        return body();
    });
}

FileRights rightsOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return {info.st_uid, info.st_gid, static_cast<mode_t>(info.st_mode & 07777)};
}

bool giveRights(const std::filesystem::path& file, const FileRights& rights) {
    // The owner changes first, as chown can clear the set-user-ID and set-group-ID bits of the
    // mode.
    return ::chown(file.c_str(), rights.owner, rights.group) == 0 && ::chmod(file.c_str(), rights.mode) == 0;
}

std::filesystem::path makePlainUsersFolder(const std::filesystem::path& parent, const std::string& name) {
    const std::filesystem::path folder = parent / name;
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    if (error || ::chmod(parent.c_str(), 0755) != 0 || !giveRights(folder, {kPlainUser, kPlainGroup, 0755}))
        return {};
    return folder;
}

bool plantLink(const std::string& text, const std::filesystem::path& link, uid_t owner) {
    // lchown changes the link itself; chown would follow it to its target.
    return ::symlink(text.c_str(), link.c_str()) == 0 && ::lchown(link.c_str(), owner, owner) == 0;
}

}  // namespace qv::test
