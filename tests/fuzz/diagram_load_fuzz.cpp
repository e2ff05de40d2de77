// Feeds arbitrary bytes to LOADDIAGRAM as a diagram file. Every message box
// is answered as nobody is there to answer it, so a run never waits.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/rungcore.h"
#include "platform/host/host_callbacks.h"
#include "platform/host/message_box.h"

namespace {

int32_t quietBox(void*, const char*, const char*, int32_t style) { return qv::mb::unattendedAnswer(style); }

struct Session {
    std::filesystem::path folder;
    std::string file;

    Session() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        file = (folder / "input.lad").string();
        QvHostCallbacks host{};
        host.messageBox = &quietBox;
        qvSetHostCallbacks(&host);
    }
    ~Session() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    LIBMAIN(0, 1, 0);
    SETDLLWORKPATH(session.folder.c_str());
    std::FILE* out = std::fopen(session.file.c_str(), "wb");
    if (!out) std::abort();
    if (size && std::fwrite(data, 1, size, out) != size) std::abort();
    std::fclose(out);

    int32_t error = 0;
    std::string name = session.file;
    char texts[3][51] = {};
    LOADDIAGRAM(&error, name.data(), texts[0], texts[1], texts[2]);
    return 0;
}
