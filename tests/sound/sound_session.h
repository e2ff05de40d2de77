#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sound/rungcorese.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// A sound library with nothing from the machine: work and data folders in a
// temporary folder, output on the loopback device, all channels empty. The
// library is process-wide, so each test starts and ends it afresh.
class SoundSession {
public:
    SoundSession()
        : home_("QUELLORVANE_HOME", (root_.path() / "home").string()),
          data_("QUELLORVANE_DATA", (root_.path() / "data").string()),
          output_("QUELLORVANE_SOUND_OUTPUT", std::string("memory")) {
        FREESOUNDEFFECTS();
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETSOUNDEVENTHOOK(nullptr, nullptr);
        std::filesystem::create_directories(libraryFolder());
        std::filesystem::create_directories(shippedFolder());
        started_ = INITSOUNDEFFECTS(0) == 0;
    }
    ~SoundSession() {
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETSOUNDEVENTHOOK(nullptr, nullptr);
        FREESOUNDEFFECTS();
    }
    SoundSession(const SoundSession&) = delete;
    SoundSession& operator=(const SoundSession&) = delete;

    bool started() const { return started_; }
    std::filesystem::path libraryFolder() const {
        return root_.path() / "home" / "Sound Effect Libraries";
    }
    std::filesystem::path shippedFolder() const {
        return root_.path() / "data" / "Sound Effect Libraries";
    }
    // Writes a library into the user's folder; gives its whole path.
    std::string addLibrary(const std::string& name, const std::string& bytes) const {
        writeBytes(libraryFolder() / name, bytes);
        return (libraryFolder() / name).string();
    }

private:
    TempFolder root_;
    ScopedEnv home_;
    ScopedEnv data_;
    ScopedEnv output_;
    bool started_ = false;
};

// A channel record naming a library and record, not loaded.
inline SOUNDEFFECTCHANNEL channelRecord(const std::string& library, int32_t soundIndex,
                                        int32_t volume = 100) {
    SOUNDEFFECTCHANNEL record{};
    record.Volume = volume;
    std::string name = library;
    name.resize(sizeof record.LibraryName, ' ');
    name.copy(record.LibraryName, sizeof record.LibraryName);
    record.SoundIndex = soundIndex;
    return record;
}

// Stores the record on a channel and loads it; gives the error text.
inline std::string assignAndLoad(int32_t channel, const SOUNDEFFECTCHANNEL& record,
                                 const std::string& folder) {
    SETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
    char error[256] = {};
    LOADSOUNDEFFECTCHANNEL(folder.c_str(), channel, 1, error, sizeof error);
    return error;
}

}  // namespace qv::test
