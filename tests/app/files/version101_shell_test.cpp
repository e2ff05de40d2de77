/*
 * Writes a hand-built version-1.01 diagram to a folder, opens it through the program's file
 * command, and checks what arrives in the document, the recent files and the engine's tables.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/core/util/record_converters.h"
#include "engine/rungcore.h"
#include "tests/app/files/version101_fixture.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using namespace qv::app;
using qv::test::ShellTest;
using qv::test::writeBytes;

class Version101InTheProgram : public ShellTest {};

TEST_F(Version101InTheProgram, OpensThroughTheFileCommandsAndShowsTheDiagram) {
    ASSERT_TRUE(start());
    window().show();
    app->files.saveSettings = [](Application&) {};
    // Set nonzero first, so the zeros checked after the open show that opening cleared them.
    app->run.PanelButtonBusy.fill(1);
    host.clearRecords();

    // The window's own geometry, so the old diagram draws at its usual size.
    DISPLAY display{};
    SYMBOLSIZE symbolSize{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    GETDLLSYMBOLSIZESTRUCTURE(&symbolSize, 0);
    // The fixture copies these structs byte for byte over its geometry fields, hence the packed
    // form.
    const DISPLAY_PACKED packedDisplay = PackDisplayRecord(display);
    const SYMBOLSIZE_PACKED packedSize = PackSymbolSizeRecord(symbolSize);
    writeBytes(folder.file("pump.lad"),
               qv::test::version101::version101File(6, &packedDisplay, &packedSize).str());

    EXPECT_EQ(app->files.openDiagramFile(*app, folder.file("pump.lad").string()), 0);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(app->document.DiagramSize.MaxRungs, 6);
    EXPECT_EQ(app->document.DiagramSize.MaxCols, 3);
    EXPECT_EQ(app->document.File.DiagramDescription, "Old pump");
    EXPECT_EQ(app->document.File.LoadedFileVersion, 1.01f);
    EXPECT_EQ(app->settings.RecentFileUse[1].FileName, "pump.lad");
    for (int32_t busy : app->run.PanelButtonBusy) EXPECT_EQ(busy, 0);
    // The file counts 7 symbols and its cell at rung 1, column 2 points to 7; once opened, the
    // upper bound and that pointer are both 8.
    ASSERT_EQ(GETUBLADSYMBOL(), 8);
    LADINDEX cell{};
    GETLADINDEX(1, 1, 2, &cell);
    EXPECT_EQ(cell.SymbolPtr, 8);
    qv::test::saveWindowShot(window(), "version101_opened");
}

}  // namespace
