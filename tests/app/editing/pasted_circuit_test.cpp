/*
 * Pastes a contact and its coil from a data file, completes them with the mouse into a start-stop
 * circuit, and runs it to show that the pasted contact still follows the pasted coil. The run is
 * then switched off and the diagram goes through three saves with a reopening between them, the
 * last two being compared byte by byte. The helpers read cells from the engine's shared diagram,
 * so they show whatever was last drawn, simulated or opened.
 */
#include <fstream>
#include <iterator>
#include <string>

#include "app/editing/paste_from_data_file.h"
#include "app/files/file_dialog_state.h"
#include "engine/rungcore.h"
#include "tests/app/editing/copy_data_bytes.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/engine/sim/diagram_builder.h"

namespace {

using qv::test::EditingTest;

// The cell is zeroed first, so whatever GETLADINDEX leaves alone reads as 0.
LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

// Both must hold: the coil has left its rest frame and bit 0 of its status is set.
bool relayPowered(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX relay = cellAt(rung, layer, col);
    return relay.Frame != 0 && (relay.Status & 1) != 0;
}

// More than one pass, because a coil's change has to reach its contact and the contact's change
// the coil's rung.
void passes(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

// Binary mode keeps each byte as stored; a file that cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The template's contact and coil become the seal-in and the relay of a
// start-stop circuit: STOP (1, 1), the pasted pair at (1, 2) and (1, 3),
// START across the contact on rung 2.
TEST_F(EditingTest, APastedContactFollowsItsPastedCoilInARunAndTheDiagramSavesTheSameTwice) {
    ASSERT_TRUE(startWithDiagram(8, 5));
    RUNGCORE_CELL supply[3]{{0, 0, 0}, {1, 0, 1}, {1, 0, 5}};
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(SETPOWERPOINTS(1, -1, 0, supply, 0, 1, &firstRung, &firstCol), 0);
    const std::filesystem::path tpl = folder.path() / "pair.tpl";
    const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the paste reads it.
    std::ofstream(tpl, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(qv::app::PasteFromDataFile(*app, tpl.string(), 7, 1, 2, 0, 1), 2);
    ASSERT_GT(cellAt(1, 1, 2).SymbolPtr, 6);
    ASSERT_GT(cellAt(1, 1, 3).SymbolPtr, 6);
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);  // not kept selected
    // STOP conducts at rest and START does not, so nothing feeds the coil until START is pressed.
    placeWithMouse("NC Pushbutton", 1, 1, 1);
    placeWithMouse("NO Pushbutton", 2, 1, 2);
    lineWithMouse(1, 1, 4);
    lineWithMouse(2, 0, 2);
    lineWithMouse(2, 0, 3);

    ASSERT_EQ(simtest::switchOnDiagram(), 0);
    passes();
    EXPECT_FALSE(relayPowered(1, 1, 3));
    EXPECT_EQ(cellAt(1, 1, 2).Frame, 0);
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(2, 1, 2, &shorted);
    passes();
    EXPECT_TRUE(relayPowered(1, 1, 3));
    EXPECT_NE(cellAt(1, 1, 2).Frame, 0) << "the pasted contact closed with its pasted coil";
    // With START released, only the pasted contact can still feed the coil.
    PUSHBUTTONCONTROLHEADRELEASED(2, 1, 2, &shorted);
    passes();
    EXPECT_TRUE(relayPowered(1, 1, 3)) << "held through the pasted contact";
    app->Redraw();
    qv::test::saveWindowShot(window(), "Paste_CircuitRunning");
    PUSHBUTTONCONTROLHEADPRESSED(1, 1, 1, &shorted);
    passes();
    EXPECT_FALSE(relayPowered(1, 1, 3));
    PUSHBUTTONCONTROLHEADRELEASED(1, 1, 1, &shorted);
    passes();
    simtest::switchOffDiagram();

    // Saved, opened and saved again, then once more: the pasted cells,
    // symbols and groups come back the same. (The first save of a new
    // diagram writes its sound channels' blank fields differently from
    // every later one, so the comparison starts at the second.)
    const std::filesystem::path saved = folder.path();
    // saveDiagram takes no path: the ladder diagram's slot names the file and folder to write.
    const auto saveAs = [&](const char* name) {
        app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {name, saved.string(), "Pasted"};
        return app->files.saveDiagram(*app);
    };
    ASSERT_EQ(saveAs("First.lad"), 0);
    // Opening replaces the drawn diagram, so the two checks below read cells that came from the
    // file.
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "First.lad").string()), 0);
    EXPECT_GT(cellAt(1, 1, 2).SymbolPtr, 6);
    // The contact holds its coil's group number negated: a coil with 3 has a contact with -3.
    EXPECT_EQ(cellAt(1, 1, 2).AssignmentPtr, -cellAt(1, 1, 3).AssignmentPtr);
    ASSERT_EQ(saveAs("Second.lad"), 0);
    ASSERT_EQ(app->files.openDiagramFile(*app, (saved / "Second.lad").string()), 0);
    ASSERT_EQ(saveAs("Third.lad"), 0);
    const std::string second = fileBytes(saved / "Second.lad"), third = fileBytes(saved / "Third.lad");
    EXPECT_EQ(second.size(), third.size());
    // Counts the equal bytes from the start, so it reaches the size only when all match; otherwise
    // it is the index of the first difference.
    size_t differ = 0;
    while (differ < second.size() && differ < third.size() && second[differ] == third[differ]) ++differ;
    EXPECT_EQ(differ, second.size()) << "the saves part at byte " << differ;
}

}  // namespace
