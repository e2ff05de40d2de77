// Loads arbitrary bytes as a diagram; a diagram that loads is saved, loaded
// and saved again, and loaded and saved a third time, each load in a fresh
// engine. Every save must load again. A save must give the bytes of the
// save before it, except where a difference is known and harmless:
// - the first save writes window 2's geometry for all three windows, and
//   what is worked out from windows 0 and 1 on loading may change with it;
// - a font table with empty names: the compaction closes them as gaps, a
//   text format on one is left on no font, and the next load puts it on
//   Arial (the font table's length differs).

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/rungcore.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fz = qv::fuzz;

// True when the file was read into the engine. Some files give a version
// without being loaded (the DOS version's files, files for the program to
// convert): the text buffers, written by every load, tell them apart.
bool load(const std::filesystem::path& path) {
    int32_t error = 0;
    std::string name = path.string();
    char texts[3][51] = {{'\x01'}, {}, {}};
    const float version = LOADDIAGRAM(&error, name.data(), texts[0], texts[1], texts[2]);
    return version != 0.0f && error == 0 && texts[0][0] != '\x01';
}

bool save(const std::filesystem::path& path) {
    int32_t error = 0;
    SAVEDIAGRAM(&error, path.c_str(), "Fuzzed", "", "0");
    return error == 0;
}

bool windowsAgree() {
    DISPLAY reference{};
    SYMBOLSIZE referenceSize{};
    GETDLLDISPLAYSTRUCTURE(&reference, 2);
    GETDLLSYMBOLSIZESTRUCTURE(&referenceSize, 2);
    for (int32_t window = 0; window <= 1; ++window) {
        DISPLAY display{};
        SYMBOLSIZE size{};
        GETDLLDISPLAYSTRUCTURE(&display, window);
        GETDLLSYMBOLSIZESTRUCTURE(&size, window);
        if (std::memcmp(&display, &reference, sizeof display) != 0 ||
            std::memcmp(&size, &referenceSize, sizeof size) != 0)
            return false;
    }
    return true;
}

void freshEngine(const fz::FuzzFolder& folder) {
    LIBMAIN(0, 1, 0);
    SETDLLWORKPATH(folder.path().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fz::FuzzFolder folder;
    freshEngine(folder);
    const auto input = folder.file("input.lad");
    fz::writeFile(input, data, size);
    if (!load(input)) return 0;
    const bool agreed = windowsAgree();
    // A diagram too large for the file's fields may fail to save; nothing
    // more to check then.
    if (!save(folder.file("first.lad"))) return 0;
    const int32_t fontsFirst = GETUBFONTTABLE();
    freshEngine(folder);
    if (!load(folder.file("first.lad"))) fz::finding("a saved diagram does not load");
    if (!save(folder.file("second.lad"))) fz::finding("a loaded save does not save again");
    const int32_t fontsSecond = GETUBFONTTABLE();
    freshEngine(folder);
    if (!load(folder.file("second.lad"))) fz::finding("the second save does not load");
    if (!save(folder.file("third.lad"))) fz::finding("the second save does not save again");
    const int32_t fontsThird = GETUBFONTTABLE();
    const std::string first = fz::readFile(folder.file("first.lad"));
    const std::string second = fz::readFile(folder.file("second.lad"));
    if (fontsThird == fontsSecond && fz::readFile(folder.file("third.lad")) != second)
        fz::finding("a save that was loaded and saved again changed");
    if (agreed && fontsSecond == fontsFirst && second != first)
        fz::finding("save, load and save again changed the file");
    return 0;
}
