#include <filesystem>
#include <string>

#include "app/shell/window/application.h"
#include "app/shell/window/document_files.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/shell/start_up_tips.h"
#include "tests/support/named_pipe.h"

namespace {

namespace fs = std::filesystem;
using qv::test::NamedPipe;
using qv::test::ShellTest;

bool holdsMessage(const qv::test::ScriptedHost& host, const std::string& start) {
    for (const auto& box : host.messageBoxes())
        if (box.text.rfind(start, 0) == 0) return true;
    return false;
}

// A named pipe in place of a file the start reads (a settings file, a
// library of the user's own, the auto save left behind, the diagram named
// on the command line) is refused as no file of ours instead of holding the
// start in its open for good: the start finishes to a usable diagram.
TEST_F(ShellTest, ANamedPipeInPlaceOfAFileReadAtStartIsRefusedAndTheStartFinishes) {
    struct Case {
        const char* what;
        const char* name;
        bool loadAutoSave;
        bool onCommandLine;
    } const cases[] = {
        {"the settings file", "config/Quellorvane.INI", false, false},
        {"a library of the user's own", "Symbol Libraries/PUMPS.SLB", false, false},
        {"the auto save left behind, loaded", "autosave.tmp", true, false},
        {"the diagram named on the command line", "plant.lad", false, true},
        {"the colour schemes' own copy", "Quellorvane Schemes.dat", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder.path() / c.name;
        fs::create_directories(path.parent_path());
        NamedPipe pipe(path);
        ASSERT_TRUE(pipe.made());
        host.clearRecords();
        if (c.loadAutoSave) host.answerNext(qv::mb::kIdYes);
        qv::app::CommandLine line;
        if (c.onCommandLine) line.FileName = path.string();
        ASSERT_TRUE(start(line));
        app->files.saveSettings = [](qv::app::Application&) {};
        EXPECT_FALSE(pipe.readerWaited());
        EXPECT_EQ(app->shell.StartupFinished, -1);
        EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        EXPECT_GT(size.MaxRungs, 0);
        EXPECT_GT(size.MaxCols, 0);
        app.reset();
        EXPECT_TRUE(fs::is_fifo(path) || c.loadAutoSave) << "the pipe is left as it was";
    }
}

// A settings file that is a named pipe is told as a damaged one is, the
// start goes on with the defaults, and no save of the settings replaces it.
TEST_F(ShellTest, ASettingsFileThatIsANamedPipeStartsWithTheDefaultsAndIsNotReplaced) {
    const fs::path settings = folder.path() / "config" / "Quellorvane.INI";
    fs::create_directories(settings.parent_path());
    NamedPipe pipe(settings);
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(start());
    EXPECT_FALSE(pipe.readerWaited());
    EXPECT_TRUE(holdsMessage(host, "Error while reading '" + settings.string() +
                                       "' file. The values that could not be read take their default values."));
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 50);
    EXPECT_EQ(size.MaxCols, 15);
    EXPECT_EQ(app->settings.LogMaxLines, 5000);

    host.clearRecords();
    app->files.saveSettings(*app);
    EXPECT_TRUE(holdsMessage(host, "Error while writing '" + settings.string() + "' file."));
    app->files.saveSettings = [](qv::app::Application&) {};
    app.reset();
    EXPECT_FALSE(pipe.readerWaited());
    EXPECT_TRUE(fs::is_fifo(settings));
}

// A tip file that is a named pipe has no tips; the others show.
TEST_F(ShellTest, ATipFileThatIsANamedPipeIsPassedOver) {
    const fs::path data = qv::test::tipFolder(folder);
    NamedPipe pipe(data / "Another.tip");
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(start());
    app->files.saveSettings = [](qv::app::Application&) {};
    app->settings.TipsAtStartup = 1;
    const QString shown = qv::test::startWithTips(*app, data);
    EXPECT_FALSE(pipe.readerWaited());
    EXPECT_TRUE(shown.contains(QStringLiteral("First tip"))) << shown.toStdString();
}

}  // namespace
