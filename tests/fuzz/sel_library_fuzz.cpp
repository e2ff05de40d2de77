// Feeds arbitrary bytes as a ".sel" sound library to every export that
// reads one: type, record headers, sound counts, class support, extracting
// a sound and loading a channel.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound/rungcorese.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Built once and kept for the whole run. The folder is declared first because the library path
// lies inside it.
struct SoundSession {
    qv::fuzz::FuzzFolder folder;
    std::filesystem::path libraries;
    SoundSession() {
        ::setenv("QUELLORVANE_HOME", (folder.path() / "home").c_str(), 1);
        ::setenv("QUELLORVANE_DATA", (folder.path() / "data").c_str(), 1);
        ::setenv("QUELLORVANE_SOUND_OUTPUT", "memory", 1);
        // The target writes its library here, under the home folder named above. The folders and
        // variables are set up before the sound engine starts, and a failed start aborts since no
        // input could be tested.
        libraries = folder.path() / "home" / "Sound Effect Libraries";
        std::filesystem::create_directories(libraries);
        std::filesystem::create_directories(folder.path() / "data" / "Sound Effect Libraries");
        if (INITSOUNDEFFECTS(0) != 0) std::abort();
    }
};

// Record 0 is tried as well, so the loop makes five passes.
constexpr int32_t kRecordsTried = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SoundSession session;
    const std::filesystem::path path = session.libraries / "Fuzz.sel";
    qv::fuzz::writeFile(path, data, size);
    const std::string name = path.string();

    const int32_t type = GETLIBRARYTYPE(name.c_str());
    char error[256];
    for (int32_t record = 0; record <= kRecordsTried; ++record) {
        SOUNDLIBRARYRECORDHEADER header{};
        GETLIBRARYRECORDHEADER(name.c_str(), type, record, &header, error, sizeof error);
        SOUNDSUPPORTSSYMBOLCLASS("7,8,-2", name.c_str(), type, record);
        const int32_t sounds = GETTOTALWAVFILESINRECORD(name.c_str(), record);
        // Goes from 0 to one past the reported count to try numbers on both sides of the valid
        // ones: a count of 2 gives 0, 1, 2 and 3. The cap of 8 bounds the work when the file
        // claims a huge count.
        for (int32_t sound = 0; sound <= sounds + 1 && sound <= 8; ++sound) {
            int32_t bytes = 0, rate = 0, ms = 0;
            EXTRACTWAVFILEFROMLIBRARY(name.c_str(), type, record, sound, "fuzz.wav", &bytes, &rate, &ms);
        }
    }
    SOUNDEFFECTCHANNEL channel{};
    channel.Volume = 100;
    std::string library = "Fuzz.sel";
    // The name field has a fixed width and is filled up with spaces. The copy adds no terminating
    // zero.
    library.resize(sizeof channel.LibraryName, ' ');
    library.copy(channel.LibraryName, sizeof channel.LibraryName);
    // The first input byte picks a record from 1 to 4, so 6 gives 3. Empty input has no byte to
    // read and uses 1.
    channel.SoundIndex = size > 0 ? 1 + data[0] % kRecordsTried : 1;
    SETSOUNDEFFECTCHANNELSTRUCTURE(1, &channel);
    LOADSOUNDEFFECTCHANNEL(session.libraries.c_str(), 1, 1, error, sizeof error);
    for (int32_t sound = 1; sound <= 7; ++sound) {
        GETCHANNELBUFFERBYTES(1, sound);
        STARTSOUND(1, sound, 0);
    }
    // Room for 256 frames of two samples each.
    int16_t frames[2 * 256];
    RENDERSOUNDFRAMES(256, frames);
    // The session outlives this input, so the channels are cleared before the next one.
    CLEARALLSOUNDEFFECTCHANNELS(2);
    return 0;
}
