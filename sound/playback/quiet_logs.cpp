#include "sound/playback/quiet_logs.h"

#include <dlfcn.h>

#include <cstdlib>

namespace rungcorese {

namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL loads the ALSA library itself, later; loading it first lets us set
// its error handler. The library stays loaded so the handler stays set.
void quietAlsa() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&ignoreAlsaError);
    }
}

}  // namespace

void quietAudioLogs() {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    static const bool alsaQuiet = (quietAlsa(), true);
    (void)alsaQuiet;
}

}  // namespace rungcorese
