#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/files/file_utilities.h"
#include "app/files/legend_file_format.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::readBytes;
using qv::test::ShellTest;
using qv::test::writeBytes;
namespace mb = qv::mb;
using namespace qv::app;

class LegendInTheProgram : public ShellTest {
protected:
    bool startQuietly() {
        if (!start()) return false;
        window().show();
        app->files.saveSettings = [](Application&) {};
        return true;
    }

    // A legend being designed with one line in it, changed since its save.
    void designModifiedLegend() {
        app->NewLegend();
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT line{};
        line.Type = DOT_LINE;
        line.X1 = 12, line.Y1 = 30, line.X2 = 200, line.Y2 = 30;
        line.LineWidth = 1;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &line);
        // Anchored to its cells as the editor anchors a new object, so a
        // redraw at another spacing keeps it where it was drawn.
        SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
        app->MarkDiagramModified();
        host.clearRecords();
    }

    LegendFileData savedLegend(const std::filesystem::path& file) {
        const std::string bytes = readBytes(file);
        LegendFileData data;
        EXPECT_EQ(ParseLegendFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, data),
                  LegendParse::Loaded);
        return data;
    }

    std::string legendFolder() const { return folder.path().string() + "/"; }
};

TEST_F(LegendInTheProgram, ShutDownSavesAModifiedLegendAndCloses) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    app->settings.RecentFileUse[kSlotLegend] = {"pump.leg", legendFolder(), ""};
    host.answerNext(mb::kIdYes);
    EXPECT_TRUE(app->Exit());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current legend has changed. Would you like to save the changes?");
    const LegendFileData saved = savedLegend(folder.file("pump.leg"));
    ASSERT_EQ(saved.Objects.size(), 1u);
    EXPECT_EQ(saved.Objects[0].Type, DOT_LINE);
    EXPECT_EQ(saved.Bounds.Left, 12);
    EXPECT_EQ(saved.Bounds.Width, 189);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(LegendInTheProgram, ShutDownOfAnUnnamedLegendAsksForANameThroughTheDialog) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    // The user's folder, outside the program's own: no dialog starts there.
    qv::test::TempFolder documents;
    app->settings.RecentFileUse[kSlotLegend] = {"", documents.path().string() + "/", ""};
    QString title;
    qv::test::whenModalOpens([&](QWidget& modal) {
        title = modal.windowTitle();
        modal.resize(720, 460);
        auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "station");
        QTest::qWait(100);
        qv::test::saveImage(modal.grab().toImage(), "legend_save_as_dialog");
        QTest::keyClick(name, Qt::Key_Return);
    });
    host.answerNext(mb::kIdYes);
    EXPECT_TRUE(app->Exit());
    EXPECT_EQ(title, " Save Legend File");
    EXPECT_EQ(savedLegend(documents.file("station.LEG")).Objects.size(), 1u);
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLegend].FileName, "station.LEG");
}

TEST_F(LegendInTheProgram, TheAutoSaveWritesTheLegendWithoutTouchingItsName) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    ASSERT_TRUE(app->files.writeLegendFile);
    EXPECT_EQ(app->files.writeLegendFile(*app, folder.file("autosave.tmp").string()), 0);
    EXPECT_EQ(savedLegend(folder.file("autosave.tmp")).Objects.size(), 1u);
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLegend].FileName, "");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

TEST_F(LegendInTheProgram, ACancelledNameKeepsTheProgramOpen) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    qv::test::whenModalOpens([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    host.answerNext(mb::kIdYes);
    EXPECT_FALSE(app->Exit());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

TEST_F(LegendInTheProgram, ARecentLegendOpensForDesignAndANewDiagramDropsItsPictures) {
    ASSERT_TRUE(startQuietly());
    writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    app->settings.RecentFiles[0] = folder.file("small.leg").string();
    app->OpenRecentFile(0);
    EXPECT_EQ(app->document.File.EditMode, kLegend);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
    EXPECT_EQ(window().findChild<QLabel*>("pnlstatus(1)")->text(), QStringLiteral("Legend Design"));
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLegend].FileName, "small.leg");
    const std::filesystem::path picture = app->shell.WorkFolder / BitmapTempFileName(2);
    EXPECT_EQ(readBytes(picture), qv::test::kLegendPicture);
    qv::test::saveWindowShot(window(), "legend_opened_for_design");

    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(app->document.File.EditMode, kLadderDiagram);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST_F(LegendInTheProgram, ANewDiagramTakesTheDefaultLegend) {
    ASSERT_TRUE(startQuietly());
    writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    app->settings.NewDiagramLegendFile = folder.file("small.leg").string();
    app->settings.NewDiagramIncludeLegend = 1;
    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 3);
    EXPECT_EQ(app->document.File.LegendFlag, "1");
    EXPECT_EQ(GETLEGENDXOFS(), 10);
    EXPECT_EQ(GETLEGENDYOFS(), 5);
    EXPECT_EQ(GETLEGENDWIDTH(), 131);
    EXPECT_EQ(GETLEGENDHEIGHT(), 56);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(LegendInTheProgram, ADefaultLegendThatCannotBeReadIsDropped) {
    ASSERT_TRUE(startQuietly());
    writeBytes(folder.file("broken.leg"), "not a legend");
    app->settings.NewDiagramLegendFile = folder.file("broken.leg").string();
    app->settings.NewDiagramIncludeLegend = 1;
    app->NewDiagramFromDefaults(0, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file '" + folder.file("broken.leg").string() + "' is not a legend file and cannot be loaded.");
    EXPECT_EQ(app->settings.NewDiagramIncludeLegend, 0);
    EXPECT_EQ(app->settings.NewDiagramLegendFile, "");
    EXPECT_EQ(app->document.File.LegendFlag, "");
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
}

}  // namespace
