#include "tests/support/privileges.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace qv::test {

namespace {

constexpr unsigned kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool readCaps(__user_cap_header_struct& header, __user_cap_data_struct (&data)[2]) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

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
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        int code = 1;
        try {
            code = body();
        } catch (const std::exception&) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace qv::test
