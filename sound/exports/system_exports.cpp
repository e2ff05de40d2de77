// Starting and stopping the sound output, the temporary folder, and the
// hooks that let tests drive and watch the library.
#include <sys/stat.h>

#include <system_error>

#include "platform/files/app_folders.h"
#include "platform/files/made_owner.h"
#include "sound/channels/sound_state.h"
#include "sound/library/library_paths.h"
#include "sound/rungcorese.h"

using namespace rungcorese;

RUNGCORESE_API int32_t INITSOUNDEFFECTS(int32_t /*mainWindow*/) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    // A repeated call keeps the output that is already open, and a call after a failed one tries
    // again. Success is 0 here and failure -1, unlike the exports that answer 1 for success.
    if (!state.output) state.output = AudioOutput::open();
    return state.output ? 0 : -1;
}

RUNGCORESE_API void FREESOUNDEFFECTS(void) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    state.shutDown();
}

RUNGCORESE_API int32_t SETDLLTEMPPATH(const char* folder) {
    const std::string given = folder ? folder : "";
    const std::filesystem::path work = qv::workFolder();
    if (!isInsideFolder(given, work)) return 0;
    std::string cleaned = given;
    // A backslash is an ordinary file name character on POSIX systems, so it must become a slash
    // before the path is split. Normalizing then works on the text alone: "a\b\..\c" becomes
    // "a/c".
    for (char& c : cleaned) c = c == '\\' ? '/' : c;
    const std::filesystem::path path = std::filesystem::path(cleaned).lexically_normal();
    // The missing folders, each private.
    if (qv::makeFolders(path, 0700) != 0) return 0;
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    // Set only after the folders exist, so a refused call leaves the earlier folder in use.
    state.tempFolder = path;
    return 1;
}

RUNGCORESE_API int32_t GETSOUNDOUTPUTKIND(void) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    return state.output ? static_cast<int32_t>(state.output->kind()) : 0;
}

RUNGCORESE_API int32_t RENDERSOUNDFRAMES(int32_t frames, int16_t* stereoSamples) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    return state.output ? state.output->render(frames, stereoSamples) : 0;
}

RUNGCORESE_API int32_t GETSOUNDSAMPLESBEYONDFULLSCALE(void) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    return state.output ? state.output->clippedSamples() : 0;
}

RUNGCORESE_API void SETSOUNDEVENTHOOK(SoundEventHook hook, void* context) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    // Both values change under one lock, so report never pairs a hook with another hook's context.
    // A report that has already copied the old pair may still call it after this returns, so the
    // old context must outlive such calls.
    state.hook = hook;
    state.hookContext = context;
}
