// Writes the seed folder of every fuzz target: the shipped data files as
// the data generator built them (the example diagrams among them), small
// libraries made from them with the program's own writers, and diagram files
// of each version laid out by hand as the load tests build them.
// Usage: fuzz_seeds DATA_FOLDER SEEDS_FOLDER.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <cctype>

#include "app/files/layout_format_file.h"
#include "app/symbols/library/copy_file.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/symbol_transfer.h"
#include "sound/format/sel_reader.h"
#include "sound/format/sel_writer.h"
#include "sound/format/wave.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/files/picture_bytes.h"
#include "tests/app/files/version101_fixture.h"
#include "tests/engine/store/diagram_bytes.h"
#include "tests/engine/store/diagram_versions.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folder first, so callers can name target folders that do not exist yet. The
// file is closed even after a short write, and a failed close counts as a failure, because
// buffered bytes may reach the disk only then.
bool write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

// Goes through a string built from the byte range, not from a C string, so zero bytes inside the
// data are kept.
bool write(const fs::path& file, const std::vector<uint8_t>& bytes) {
    return write(file, std::string(bytes.begin(), bytes.end()));
}

// A picture of each kind the program reads, and the starts of the two
// metafile kinds it refuses.
bool pictureSeeds(const fs::path& seeds) {
    // The &= steps go on after a failure, so one bad file does not hold back the next. Only the
    // last write is skipped once an earlier one has failed.
    bool ok = write(seeds / "tiny.bmp", qv::test::tinyBitmap());
    ok &= write(seeds / "tiny.png", qv::test::tinyPng());
    ok &= write(seeds / "tiny.ico", qv::test::tinyIcon());
    ok &= write(seeds / "placeable.wmf", qv::test::placeableMetafileStart());
    return ok && write(seeds / "plain.wmf", qv::test::plainMetafileStart());
}

// Layout files as the program writes them: one with every field set, and
// its first 440 bytes, which read the same.
bool layoutSeeds(const fs::path& seeds) {
    qv::app::LayoutFormatRecords records;
    records.Description = "Wide";
    records.FontNames[0] = records.FontNames[2] = "Arial";
    records.FontNames[1] = "Courier New";
    for (int i = 0; i < 3; ++i) {
        FONTOPTIONS_PACKED& format = records.Formats[i];
        format.FontIndex = 1;
        format.FontSize = 8.0f + static_cast<float>(i);
        format.FontColor = static_cast<int16_t>(i + 1);
        // The boxes get different left values, -10, -11, -12 and -13, so that an exchange of two
        // of them would show. The width is 30 for all four.
        for (int box = 0; box < 4; ++box) {
            format.BoxLCofs[box] = static_cast<int16_t>(-10 - box);
            format.BoxWidth[box] = 30;
        }
    }
    records.SymbolSize = {47, 40, 25, 23};
    const std::vector<uint8_t> bytes = qv::app::EncodeLayoutFormatFile(records);
    // The short file is cut from the same bytes, so the encoded form must be at least 440 bytes
    // long for the iterator range to be valid.
    return write(seeds / "wide.dlf", bytes) &&
           write(seeds / "short.dlf", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 440));
}

// Copies one data file under its own name. An empty result from the read is taken as a missing
// file, so a shipped file of zero bytes fails here too.
bool copyShipped(const fs::path& data, const char* name, const fs::path& seeds) {
    const std::string bytes = qv::fuzz::readFile(data / name);
    if (bytes.empty()) {
        std::fprintf(stderr, "missing shipped file %s\n", name);
        return false;
    }
    return write(seeds / name, bytes);
}

// Every shipped multi-cell component file (PLC modules, terminal strips,
// drives, soft starters) seeds the component reader.
bool multicellSeeds(const fs::path& data, const fs::path& seeds) {
    bool found = false;
    std::error_code error;
    // With the error code overload a missing data folder gives an empty walk instead of an
    // exception. The found flag then stays false, and the message below reports it.
    for (const auto& entry : fs::directory_iterator(data, error)) {
        std::string ext = entry.path().extension().string();
        // Upper-casing lets ".pio" match ".PIO". The cast to unsigned char is needed because
        // toupper is undefined for negative char values other than EOF.
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext != ".PIO" && ext != ".TIO" && ext != ".VIO" && ext != ".SIO") continue;
        const std::string bytes = qv::fuzz::readFile(entry.path());
        // One file that is empty or cannot be written ends the walk with a failure, since a
        // partial set would otherwise pass as complete.
        if (bytes.empty() || !write(seeds / entry.path().filename(), bytes)) return false;
        found = true;
    }
    if (!found) std::fprintf(stderr, "no shipped multi-cell component files\n");
    return found;
}

bool diagramSeeds(const fs::path& folder) {
    namespace d = qv::test::diagram;
    bool ok = true;
    // to_string gives six decimals, so the first four characters name the version: 1.03f becomes
    // "1.030000" and then "version-1.03.lad", and 1.0f gives "version-1.00.lad".
    for (const float version : {1.0f, 1.03f, 1.04f, 1.05f, 1.06f})
        ok &= write(folder / ("version-" + std::to_string(version).substr(0, 4) + ".lad"), d::versionFile(version));
    // A diagram made of the fixed part and an empty body. Both calls get the same Fixed value, so
    // that the body agrees with the fixed part in front of it.
    d::Fixed empty;
    qv::test::ByteBuilder b = d::fixedPart(empty);
    d::addEmptyBody(b, empty);
    ok &= write(folder / "empty.lad", b.str());
    // Opens with the same words as the title in dosDiagram but holds only 127 bytes, 27 of text
    // and 100 zeros, so it has the look of a DOS file without its contents.
    ok &= write(folder / "dos.lad", "THE QUELLORVANE old diagram" + std::string(100, '\0'));
    return ok;
}

// The shipped example diagrams, as the program saved them: a load and save
// must give back their bytes.
bool exampleSeeds(const fs::path& data, const fs::path& seeds) {
    // Works as multicellSeeds does, with a missing folder reported as no examples, but the
    // extension is compared as it stands: a file ending in ".LAD" is passed over.
    bool found = false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(data / "Examples", error)) {
        if (entry.path().extension() != ".lad") continue;
        const std::string bytes = qv::fuzz::readFile(entry.path());
        if (bytes.empty() || !write(seeds / entry.path().filename(), bytes)) return false;
        found = true;
    }
    if (!found) std::fprintf(stderr, "no shipped example diagrams\n");
    return found;
}

// The first sounds of the shipped sound library, each cut to a few hundred
// samples so that the fuzzer spends its time on the structure.
bool soundSeeds(const fs::path& data, const fs::path& waves, const fs::path& libraries) {
    auto library = rungcorese::SelLibrary::open(data / "Sound Effect Libraries" / "Standard Library.sel", true);
    if (!library.ok()) {
        std::fprintf(stderr, "the shipped sound library does not open: %s\n", library.error().c_str());
        return false;
    }
    std::vector<rungcorese::SelRecordSource> records;
    bool ok = true;
    // Records and sounds are both counted from 1. At most three records with two sounds each are
    // taken, so the small library holds no more than six sounds.
    for (int32_t r = 1; r <= library.value().recordCount() && r <= 3; ++r) {
        rungcorese::SelRecordSource record;
        record.soundName = "Record " + std::to_string(r);
        // The sound library target asks for this same class list, so a lookup in this seed has
        // something to match.
        record.classList = "7,8,-2";
        for (int32_t s = 1; s <= library.value().soundCount(r) && s <= 2; ++s) {
            auto sound = library.value().sound(r, s);
            // A sound that cannot be read ends the seeding at once, before the small library is
            // built.
            if (!sound.ok()) return false;
            const rungcorese::WaveView& view = sound.value().wave;
            // The cut is a whole number of blocks, so no sample frame is split. With 4 bytes to a
            // block it keeps at most 256 bytes, and a shorter sound is kept whole.
            const size_t keep = std::min<size_t>(view.dataBytes, 64u * view.format.blockAlign());
            // The shortened samples get a newly built wave around them, because the lengths in the
            // old header would no longer fit.
            const std::vector<uint8_t> image = rungcorese::buildWave(
                view.format, std::span(sound.value().image).subspan(view.dataOffset, keep));
            ok &= write(waves / ("record-" + std::to_string(r) + "-sound-" + std::to_string(s) + ".wav"), image);
            // The same image goes into the wave seed and into the record, so both targets start
            // from identical sounds.
            record.sounds.push_back({sound.value().loops, image});
        }
        records.push_back(std::move(record));
    }
    auto built = rungcorese::buildSelLibrary(records);
    if (!built.ok()) return false;
    ok &= write(libraries / "small.sel", built.value());
    return ok;
}

bool symbolSeeds(const fs::path& data, const fs::path& libraries, const fs::path& copies,
                 const fs::path& work) {
    using namespace qv::app;
    // The chain stops at the first shipped file that is missing, but the empty library below is
    // written all the same.
    bool ok = copyShipped(data, "SYS_LIB._SL", libraries) && copyShipped(data, "STANDARD.SLB", libraries) &&
              copyShipped(data, "new_lib.dat", copies);
    ok &= write(libraries / "empty.SLB", EncodeEmptyLibrary("Empty"));
    // Three symbols of the standard library as a copy file and as a library.
    int32_t result = -1;
    // The result starts at -1, so a copy that never sets it counts as failed. The copy file is
    // made in the work folder first because the paste below reads it from there.
    CopySymbolsToCopyFile(data / "STANDARD.SLB", work / "SL_Copy.TMP", {0, 1, 2, 3}, -1, 0, result, "Standard");
    if (result != 0) return false;
    ok &= write(copies / "SL_Copy.TMP", qv::fuzz::readFile(work / "SL_Copy.TMP"));
    // The paste needs a library to paste into, so an empty one is made first and then filled from
    // the copy file.
    if (WriteEmptyLibrary(work / "THREE.SLB", "Three") != 0) return false;
    PasteSymbolsFromCopyFile(work / "SL_Copy.TMP", work / "THREE.SLB", 0, -1, 0, result, "Three", work / "Temp");
    if (result != 0) return false;
    // Only the finished library is taken over as a seed. The work folder also serves the paste for
    // its Temp folder, which stays out of the seeds.
    ok &= write(libraries / "THREE.SLB", qv::fuzz::readFile(work / "THREE.SLB"));
    return ok;
}

// A DOS diagram with one rung: a contact (code 12) and a relay (code 3)
// joined by line cells, the relay listing its contact.
std::string dosDiagram() {
    // The fixed part is 13086 bytes and 16 more for the lists, 13102 in all. The relay's record is
    // appended after it.
    constexpr size_t kLists = 16, kRecords = 13086 + kLists;
    std::string b(kRecords, '\0');
    // Stores a 16-bit value low byte first, whatever the byte order of the machine. It holds the
    // string by reference, so it still works after the resize below.
    auto i16 = [&b](size_t at, int16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    const std::string title = "THE QUELLORVANE DOS DIAGRAM   ";
    // Replaces as many bytes as the title has, so the length stays the same and the offsets that
    // follow still hold.
    b.replace(0, title.size(), title);
    // Everything from offset 7604 to the end of the fixed part becomes spaces. The cells written
    // below lie in front of that and keep their zeros where nothing is set.
    std::fill(b.begin() + 7588 + kLists, b.end(), ' ');
    for (size_t at : {7552, 7554, 7556, 7558}) i16(at, 0);
    // Cells are two bytes wide and stored column by column, 50 to a column, so neighbouring
    // columns are 100 bytes apart: column 1 is at 3464, column 7 at 4064.
    auto value = [](int column) { return 3464 + 2 * ((column - 1) * 50); };
    i16(value(1), 12);
    // Columns 2 to 6 are line cells, which close the path from the contact in column 1 to the
    // relay in column 7.
    for (int c = 2; c <= 6; ++c) i16(value(c), 1);
    i16(value(7), 3);
    const size_t records = b.size();
    // Rung 1, column 7 lists two bytes: its contact at (1, 1).
    b.resize(records + 8 + 4 + 576 + 2, '\0');
    // Four values make up the record: rung, column, byte count and one packed cell. 1 | (1 << 8)
    // is 257, stored as the two bytes 1 and 1, which matches the count of 2.
    i16(records, 1), i16(records + 2, 7), i16(records + 4, 2), i16(records + 6, 1 | (1 << 8));
    i16(records + 8, -111), i16(records + 10, 0);
    // The size is now 13692, so this fills the last two bytes, at 13690.
    i16(b.size() - 2, 1);
    return b;
}

// Settings files: a whole one with a key of each kind, and the two that
// once kept the program from starting.
bool settingsSeeds(const fs::path& folder) {
    // Each value lies within the range the settings target checks, so this seed takes the reader
    // through its normal path.
    bool ok = write(folder / "whole.ini",
                    "[Screen]\r\nSplit Type=1\r\nDivider Left=4000\r\n"
                    "[New Diagram]\r\nRungs=50\r\nColumns=15\r\nPower Type=3\r\nPredefined DLF Index=2\r\n"
                    "[Log]\r\nMax Lines=5000\r\n"
                    "[Daily Tips]\r\nSubject Name=Getting Started\r\nLast Tip Index=3\r\nStart Up=1\r\n"
                    "[Drawing Layer Snap Grid]\r\nSnap To Grid=1\r\nGrid Width=5\r\nGrid Height=5\r\n"
                    "[Rung Numbers]\r\nFont Size=9\r\n"
                    "[Wire Connection]\r\nDot=1\r\nNo Jumper=2\r\n"
                    "[Files]\r\nLast Diagram Name=/tmp/a.lad\r\nLoad Last Diagram=1\r\n");
    // The largest int32_t: adding one to it unchecked would overflow. The settings target expects
    // an index from 0 to 100 whatever is written here.
    ok &= write(folder / "tip-max.ini", "[Daily Tips]\r\nLast Tip Index=2147483647\r\n");
    ok &= write(folder / "tip-negative.ini", "[Daily Tips]\r\nLast Tip Index=-5\r\n");
    return ok;
}

bool logSeeds(const fs::path& folder) {
    std::string lines;
    // Six lines, twice the small limit of 3 in the log target, so cutting to the newest lines is
    // reached from the seed. The one-digit seconds allow for nine lines at most.
    for (int n = 1; n <= 6; ++n) lines += "12:00:0" + std::to_string(n) + " Rung " + std::to_string(n) + " powered\r\n";
    bool ok = write(folder / "crlf.log", lines);
    // A lone carriage return, a lone line feed, a pair, an empty line and a last line without an
    // end, all in one file.
    ok &= write(folder / "mixed.log", "first\rsecond\nthird\r\n\r\nlast");
    ok &= write(folder / "line-feeds.log", std::string(4096, '\n'));
    return ok;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when some seed failed and 0 when all were written, so a build
// step can tell them apart.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER SEEDS_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path seeds = argv[2];
    qv::fuzz::FuzzFolder work;
    // The same diagrams seed both targets, but the second folder is skipped when the first fails.
    // Below, &= still runs its right side after a failure, so one missing file does not stop the
    // other targets' seeds.
    bool ok = diagramSeeds(seeds / "diagram_load") && diagramSeeds(seeds / "diagram_round_trip");
    ok &= exampleSeeds(data, seeds / "diagram_load") && exampleSeeds(data, seeds / "diagram_round_trip");
    ok &= soundSeeds(data, seeds / "wave", seeds / "sel_library");
    ok &= write(seeds / "legend_file" / "small.leg", qv::test::smallLegendFile());
    ok &= write(seeds / "legend_file" / "no-pictures.leg", qv::test::smallLegendFile(false));
    ok &= symbolSeeds(data, seeds / "symbol_library", seeds / "copy_file", work.path());
    ok &= copyShipped(data, "TQXXYDLL.DAT", seeds / "class_data");
    ok &= copyShipped(data, "TQXGLB.DAT", seeds / "global_data");
    ok &= copyShipped(data, "SYMEDIT.DAT", seeds / "editor_names");
    ok &= copyShipped(data, "Quellorvane Schemes.dat", seeds / "color_schemes");
    ok &= multicellSeeds(data, seeds / "multicell_data_file");
    // The DOS files: a selector byte, then the file.
    for (const auto& [selector, name] : {std::pair<char, const char*>{1, "DOSNAMES.DAT"}, {2, "Legend.Dat"}}) {
        // The selector goes in front of the shipped bytes: 1 for the names file, 2 for the legend.
        // An empty read is refused, as a lone selector byte would be a useless seed.
        const std::string shipped = qv::fuzz::readFile(data / name);
        ok &= !shipped.empty() && write(seeds / "dos_files" / name, std::string(1, selector) + shipped);
    }
    // This makes a string of one zero byte, not an empty one: selector 0 stands for a diagram.
    ok &= write(seeds / "dos_files" / "diagram.dgm", std::string(1, 0) + dosDiagram());
    ok &= write(seeds / "copy_data" / "template-1.4.tpl", qv::test::contactAndCoilFile());
    ok &= write(seeds / "copy_data" / "template-1.3.tpl", qv::test::contactAndCoilFile(1.3f));
    ok &= write(seeds / "copy_data" / "COPYDATA.TMP", qv::test::contactAndCoilFile(1.4f, 5));
    ok &= settingsSeeds(seeds / "settings_file");
    ok &= logSeeds(seeds / "log_file");
    ok &= write(seeds / "v101_diagram" / "version-1.01.lad", qv::test::version101::version101File().str());
    // None of these files is version 1.01, so they seed the paths on which that reader meets
    // another version.
    ok &= diagramSeeds(seeds / "v101_diagram");
    // The same diagram as above but without a selector byte, since this folder holds the plain
    // file.
    ok &= write(seeds / "dos_conversion" / "DIAGRAM.DGM", dosDiagram());
    ok &= pictureSeeds(seeds / "picture_file");
    ok &= layoutSeeds(seeds / "layout_file");
    if (!ok) std::fprintf(stderr, "some seeds could not be written\n");
    return ok ? 0 : 1;
}
