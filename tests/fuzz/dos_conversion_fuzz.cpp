// Feeds arbitrary bytes as a DOS-version diagram and converts it whole, with
// the shipped DOS data files. Every cell the conversion edits must lie in
// the diagram it created.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/files/dos_import.h"
#include "sound/rungcorese.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Applies the conversion's cell edits to the engine's arrays and reports a finding for a cell
// outside the size last given to createDiagram. That size starts as 0 by 0, so an edit that comes
// before createDiagram is a finding too.
class CheckingDosHost : public qv::app::DosImportHost {
public:
    void createDiagram(int32_t rungs, int32_t columns) override {
        // Checked before the size is narrowed to 16 bits and the arrays are made, so an absurd
        // size is reported and not cut down or allocated.
        if (rungs < 1 || columns < 1 || rungs > 2000 || columns > 2000) qv::fuzz::finding("diagram size out of range");
        rungs_ = rungs;
        columns_ = columns;
        const DIAGRAMSIZE size{static_cast<int16_t>(rungs), static_cast<int16_t>(columns)};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(rungs, columns);
        SIZELADXOVERARRAY(rungs, columns);
        // As a new diagram from the defaults: no buttons in use, no drawing
        // objects, power at (1, vertical, 2) and (1, vertical, 3).
        SIZEPANELBUTTONASSIGNMENTARRAY(19);
        SIZEDRAWINGOBJECTARRAY(0, 0);
        SIZEDRAWINGTEXTARRAY(0, 0);
        SIZEPOWERPOINTARRAY(2);
        // Point n goes to column n + 1, which gives columns 2 and 3 of rung 1, each with symbol 1
        // in layer 0.
        for (int32_t n = 1; n <= 2; ++n) {
            POWERPOINT point{};
            point.Rung = 1;
            point.Col = static_cast<int16_t>(n + 1);
            SETPOWERPOINTSTRUCTURE(n, &point);
            LADINDEX cell{};
            cell.SymbolPtr = 1;
            SETLADINDEX(1, 0, n + 1, &cell);
        }
    }
    void placeSymbol(int32_t rung, int32_t layer, int32_t col, int32_t index) override {
        check(rung, layer, col);
        LADINDEX cell{};
        cell.SymbolPtr = index;
        SETLADINDEX(rung, layer, col, &cell);
    }
    void placeLineCell(int32_t rung, int32_t layer, int32_t col) override {
        check(rung, layer, col);
        LADINDEX cell{};
        // A line cell is stored as -1, where placeSymbol stores the index it is given.
        cell.SymbolPtr = -1;
        SETLADINDEX(rung, layer, col, &cell);
    }
    void deleteSymbolAt(int32_t rung, int32_t layer, int32_t col) override {
        check(rung, layer, col);
        const LADINDEX empty{};
        SETLADINDEX(rung, layer, col, &empty);
    }
    // Only the position is checked; the text is dropped.
    void setCellText(int32_t rung, int32_t layer, int32_t col, int32_t, const std::string&) override {
        check(rung, layer, col);
    }
    void createAssignmentGroup(int32_t rung, int32_t layer, int32_t col,
                               const std::vector<LADASSIGNMENT>&) override {
        check(rung, layer, col);
    }
    // This and the next two give fixed answers, so a run does not depend on loaded symbols or
    // installed fonts.
    int32_t findLoadedSymbolByClassType(int32_t) override { return 0; }
    std::string mainFontName() override { return "Arial"; }
    int32_t textHeightAt12(const std::string&) override { return 19; }

private:
    void check(int32_t rung, int32_t layer, int32_t col) const {
        // Rungs and columns count from 1 with the last one included, layers are 0 and 1. In a
        // diagram of 10 columns, column 10 passes and 11 is a finding.
        if (rung < 1 || rung > rungs_ || col < 1 || col > columns_ || layer < 0 || layer > 1)
            qv::fuzz::finding("a cell outside the created diagram");
    }
    int32_t rungs_ = 0, columns_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    static const std::filesystem::path programFolder = qv::fuzz::dataFolder();
    // Runs once per process, on the first input; the folder and programFolder must be set up
    // before it, as it uses both.
    static const bool started = [] {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        if (LOADDLLDATAFILE((programFolder / "TQXXYDLL.DAT").c_str()) != 1) std::abort();
        return true;
    }();
    (void)started;
    // The engine is not started again for each input, so the symbol array is cut back here to keep
    // one input's symbols out of the next.
    SIZELADSYMBOLARRAY(0);
    const auto path = folder.file("FUZZ.DGM");
    qv::fuzz::writeFile(path, data, size);
    CheckingDosHost host;
    int32_t errorFlag = 0;
    // The outcome is not looked at, since refusing the file is a fair answer; findings come from
    // the host's checks.
    LoadDosFile(errorFlag, path.string(), programFolder, host);
    return 0;
}
