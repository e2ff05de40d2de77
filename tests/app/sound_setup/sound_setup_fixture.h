#pragma once

// A started program with its sound on OpenAL's memory device, and sound
// libraries written by hand into the user's library folder.

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "sound/rungcorese.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_scoped_poll.h"

namespace qv::test {

// One 404-byte record header: name, class list and three texts, padded.
struct HandRecord {
    std::string name;
    std::string classes;
};

inline void appendLe32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline void appendField(std::string& bytes, const std::string& text, size_t size) {
    std::string field = text.substr(0, size);
    field.resize(size, ' ');
    bytes += field;
}

// The start of a library file: type, count, record headers; no sounds.
inline std::string handMadeLibrary(uint32_t type, uint32_t count, const std::vector<HandRecord>& records) {
    std::string bytes;
    appendLe32(bytes, type);
    appendLe32(bytes, count);
    for (const HandRecord& r : records) {
        appendField(bytes, r.name, 52);
        appendField(bytes, r.classes, 100);
        appendField(bytes, "", 100);
        appendField(bytes, "", 100);
        appendField(bytes, "", 52);
    }
    return bytes;
}

inline SOUNDEFFECTCHANNEL channelOf(int32_t n) {
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(n, &record);
    return record;
}

inline void assignChannel(int32_t n, const std::string& library, int32_t record, int32_t volume = 100) {
    SOUNDEFFECTCHANNEL r{};
    r.Volume = volume;
    std::string name = library;
    name.resize(sizeof r.LibraryName, ' ');
    name.copy(r.LibraryName, sizeof r.LibraryName);
    r.SoundIndex = record;
    SETSOUNDEFFECTCHANNELSTRUCTURE(n, &r);
}

inline bool diagramModified() { return ACCESSDIAGRAMMODIFIEDFLAG(2) != 0; }

// Runs `step` on the next modal window of that name once it shows.
inline void onModal(const char* name, std::function<void(QWidget&)> step) {
    const QString wanted = QString::fromLatin1(name);
    pollWithinTheTest([wanted, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != wanted || !modal->isVisible()) return false;
        step(*modal);
        return true;
    });
}

}  // namespace qv::test
