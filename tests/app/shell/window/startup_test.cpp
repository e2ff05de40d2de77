/*
 * Runs the program's start-up inside the shell fixture and checks what the user is left with: the
 * window, its first diagram, the settings and the message boxes, which a scripted host records and
 * answers. Most tests set the scene in the work folder or on the command line, queue the answer a
 * box will need, start, and then compare labels and engine state. The engine's tables are reached
 * through global calls, so they are shared state and not part of the application object. Tests
 * that start more than once drop the earlier application first, except where two must live side by
 * side. The later tests go on from a finished start to new diagrams, recent files, fonts, bitmaps
 * and the opening of files.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/core/context/fonts.h"
#include "app/core/widgets/file_dialog.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/gfx/gfx_handles.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/build_paths.h"
#include "tests/support/gui_support.h"
#include "tests/support/privileges.h"
#include "tests/support/unreadable_file.h"

namespace {

using qv::test::ShellTest;
namespace mb = qv::mb;

// The plain start, with no file, no answer queued and no auto save. The expected values are the
// defaults seen from three sides: the labels of the window, the engine's tables and the
// application's own records, so a default changed in one place shows up here.
TEST_F(ShellTest, StartsToTheMainWindowWithANewDiagram) {
    ASSERT_TRUE(start());
    auto& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("The Quellorvane, Version 8.0"));
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
    EXPECT_EQ(find<QLabel>("pnlToolBar(3)")->text(), QStringLiteral("<No Title>"));
    EXPECT_EQ(find<QLabel>("pnlToolBar(3)")->toolTip(), QStringLiteral("File has not been saved yet."));
    EXPECT_EQ(find<QLabel>("pnlToolBar(5)")->text(), QStringLiteral("50 x 15"));
    EXPECT_EQ(find<QLabel>("pnlstatus(1)")->text(), QStringLiteral("Ladder Diagram Design"));
    EXPECT_EQ(find<QComboBox>("ZoomPercentComboBox(0)")->currentText(), QStringLiteral("100%"));
    // The new diagram has its size and the system library's six symbols.
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    EXPECT_EQ(size.MaxRungs, 50);
    EXPECT_EQ(size.MaxCols, 15);
    EXPECT_EQ(GETUBLADSYMBOL(), 6);
    // The settings' three-phase power-point set stands at the top of column 1.
    EXPECT_EQ(app->settings.NewDiagramPowerType, 3);
    // One three-phase set makes three entries in the power-point table, each a point of its own;
    // the statistic below counts the set, so it stands at 1 and not at 3.
    EXPECT_EQ(GETUBPOWERPOINT(), 3);
    EXPECT_EQ(GETPOWERPOINTPOWERTYPE(1), 3);
    EXPECT_EQ(app->shell.UsageStatistics.PowerPointThreePhase, 1);
    // The default font is font 1 of the emptied table.
    ASSERT_GE(GETUBFONTTABLE(), 1);
    char font[64] = {};
    GETFONTNAME(1, font, sizeof font);
    EXPECT_EQ(std::string(font), app->shell.DefaultFontName);
    EXPECT_EQ(app->shell.DefaultFontName, "Arial");
    // Building the first diagram adds power points and fonts, yet must not count as a change by
    // the user.
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    // Both windows have back buffers of their size, and start-up ended.
    for (int32_t wi = 0; wi < 2; ++wi) {
        const QImage* buffer = w.diagramWindow(wi)->backBufferImage();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->size(), w.diagramWindow(wi)->size());
    }
    EXPECT_TRUE(w.pollTimer()->isActive());
    // Finished is told by -1, not by 1, so code that tests this field must compare with -1 or with
    // zero.
    EXPECT_EQ(app->shell.StartupFinished, -1);
    EXPECT_EQ(app->shell.UsageStatistics.Starts, 1);
    // The text after << is evaluated only when the check fails, that is when there is a box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    // The index in brackets is part of the object name itself, so renaming or renumbering a
    // control breaks this lookup at run time and not at compile time.
    for (const char* name : {"pnlToolBar(11)", "pnlToolBar(0)", "pnlToolBar(2)", "pnlToolBar(7)", "pnlToolBar(12)",
                             "pnlToolBar(13)", "pnlToolBar(14)", "pnlToolBar(8)", "pnlToolBar(10)", "pnlToolBar(6)",
                             "pnlstatus(0)", "pnlstatus(2)", "picwindow(0)", "picwindow(1)", "picwindow(3)",
                             "picwindow(4)", "VScrollWindow(0)", "HScrollWindow(1)", "ZoomWindowIn(0)",
                             "ZoomWindowOut(1)", "WindowDivider", "txtFormatText(1)", "cmboDisplaySettings",
                             "PowerSwitchImage(0)", "sschkLayer(3)", "ribToolBar(14)", "ribDrawingTool(10)"})
        EXPECT_NE(find(name), nullptr) << name;
    // A QTimer is no widget, so it is looked up among the window's QObject children by its type
    // and name.
    EXPECT_NE(w.findChild<QTimer*>(QStringLiteral("Timer2")), nullptr);
}

// The file holds the single byte "x", which is no diagram: the offer is made all the same. After
// No, the file can still be loaded from the menu and the start goes on to a new diagram.
TEST_F(ShellTest, AnAutoSaveLeftBehindIsOfferedAndNoKeepsTheMenuItem) {
    qv::test::writeBytes(qv::workFolder() / "autosave.tmp", "x");
    // The answer has to be queued before the start, because the box opens and closes inside
    // start().
    host.answerNext(mb::kIdNo);
    ASSERT_TRUE(start());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconInformation);
    EXPECT_NE(host.messageBoxes()[0].text.find("\r\n\r\nWould you like to load this file now?"), std::string::npos);
    EXPECT_TRUE(window().action(QStringLiteral("mnuFileLoadAutoSave"))->isEnabled());
    EXPECT_EQ(app->document.AutoSaveAvailable, 1);
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
}

// A start in a work folder where another user's program left the settings
// folder and "Temp" theirs (root's program of an older version in the
// user's folder; here, the other way round, without root's power over file
// rights): the first message, and the only one of them, says whose each is
// and what is lost, with no command to give them away, as they are not
// root's; the start goes on.
TEST_F(ShellTest, AStartTellsOnceWhatAnotherUserLeftInTheWorkFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the power to give files away";
    const std::filesystem::path work = folder.path(), config = work / "config", temp = work / "Temp";
    for (const std::filesystem::path& theirs : {config, temp}) {
        std::filesystem::create_directory(theirs);
        // With mode 0700 and another owner, nobody but that owner and a process with power over
        // file rights can enter or write the folder.
        ASSERT_TRUE(qv::test::giveRights(theirs, {qv::test::kPlainUser, qv::test::kPlainGroup, 0700}));
    }
    // Taken up only after the folders are given away, since giving them away needs the very power
    // dropped here. The object has to be named: an unnamed one would end with its statement,
    // before the start.
    const qv::test::WithoutFileOverride asAnyUser;
    if (!asAnyUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
    ASSERT_TRUE(start());
    std::string told;
    // Joined with a mark after each text, so that a search can also tell where a box ends: the
    // "Temp" sentence below must be followed by the mark, which makes it the last of its box.
    for (const auto& box : host.messageBoxes()) told += box.text + "\n--\n";
    // getpwuid gives null for an id without an entry in the user database; the message is then
    // expected to say "user" and the number.
    const passwd* owner = ::getpwuid(qv::test::kPlainUser);
    const std::string theirName = owner ? owner->pw_name : "user " + std::to_string(qv::test::kPlainUser);
    // rfind with position 0 can match only at the start of the text, so this asks that the first
    // box opens with these words.
    EXPECT_EQ(told.rfind("The Quellorvane cannot write some of your own folders and files, because they belong to "
                         "another user:\r\rThe folder '" + config.string() + "' belongs to " + theirName +
                             ", not to you: ",
                         0),
              0u)
        << told;
    EXPECT_NE(told.find("The folder '" + temp.string() + "' belongs to " + theirName + ", not to you: the program's "
                        "temporary files (undo steps, copies, pictures) cannot be written.\n--\n"),
              std::string::npos)
        << told;
    EXPECT_EQ(told.find("run as root"), std::string::npos) << told;
    // The first and the last place of the phrase are the same only if it stands there once; that
    // it stands there at all is checked above.
    EXPECT_EQ(told.find("cannot write some of your own"), told.rfind("cannot write some of your own")) << told;
}

// Root's program with a work folder whose "Temp" is a plain user's link to
// a folder of root's: the temporary folder is neither made nor found
// through it, and the start ends telling that link.
TEST_F(ShellTest, ATemporaryFolderBehindARefusedLinkEndsTheStartNamingTheLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user's link";
    const std::filesystem::path roots = folder.path() / "roots", temp = folder.path() / "Temp";
    std::filesystem::create_directory(roots);
    ASSERT_TRUE(qv::test::plantLink(roots.string(), temp, qv::test::kPlainUser));
    EXPECT_FALSE(start());
    ASSERT_FALSE(host.messageBoxes().empty());
    // The last box is compared, as it is the one that ends the start; boxes before it are allowed.
    EXPECT_EQ(host.messageBoxes().back().text,
              "An error has occured while trying to create the temporary folder " + temp.string() +
                  ". The Quellorvane needs this folder in order to work properly. Unable to continue loading the "
                  "program. Error: 13.\r\rThe file '" + temp.string() +
                  "' is a symbolic link that another user made: it is not followed.");
    EXPECT_TRUE(std::filesystem::is_empty(roots)) << "nothing made in root's folder";
}

// Each size misses the limit by one pixel in one direction, 799 in width and then 599 in height,
// so the two are checked apart and 800 and 600 themselves count as enough. The start gives up
// before it makes a main window.
TEST_F(ShellTest, ASmallScreenEndsStartUpWithTheResolutionMessage) {
    for (const QSize screen : {QSize(799, 600), QSize(800, 599)}) {
        host.clearRecords();
        auto options = quietStart();
        options.ScreenWidth = screen.width();
        options.ScreenHeight = screen.height();
        // Made by hand, as the options differ from the fixture's usual start. In the second round
        // the new application is built before the assignment destroys the first.
        app = std::make_unique<qv::app::Application>();
        EXPECT_FALSE(app->Start({}, options));
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "This program needs to run in a screen resolution of 800x600 or greater. Your current resolution "
                  "setting is " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                      ". Please change your screen resolution to 800x600 or greater and then restart the program.");
        EXPECT_EQ(app->mainWindow(), nullptr);
    }
}

TEST_F(ShellTest, EveryPerKindFolderStartsAtTheWorkFolder) {
    // With and without a settings file: the multi-cell components' dialogs
    // start where the shipped components are, every other one in the work
    // folder.
    for (const bool noIni : {true, false}) {
        qv::app::CommandLine line;
        line.NoIni = noIni;
        ASSERT_TRUE(start(line));
        // Slot 0 is left out of the check.
        for (size_t i = 1; i < app->settings.RecentFileUse.size(); ++i) {
            // The symbol library's folder is the library window's: the
            // shipped library's until the user opens one of his own.
            if (i == qv::app::kSlotSymbolLibrary) continue;
            // The component kinds are taken as one unbroken range with both ends included; a slot
            // added between them is expected to start in the data folder, one added outside it in
            // the work folder.
            const bool component = i >= qv::app::kSlotPlcIo && i <= qv::app::kSlotSoftStarter;
            EXPECT_EQ(app->settings.RecentFileUse[i].Folder,
                      component ? app->shell.DataFolder.string() : qv::workFolder().string())
                << i << (noIni ? " /noini" : "");
        }
        app.reset();
    }
}

// The file dialogs' own state (Qt keeps the folders last visited and the
// view) goes beside the settings file, with the home override and without
// it; nothing goes to the user's shared Qt settings. The README says so.
TEST_F(ShellTest, TheFileDialogsStateIsKeptBesideTheSettingsFile) {
    const std::string readme = qv::test::readBytes(qv::test::sourceFolder() / "README.md");
    EXPECT_NE(readme.find("`QtProject.conf`"), std::string::npos) << "the README names the dialogs' state file";
    const std::filesystem::path xdgConfig = folder.path() / "xdg-config";
    // Both variables point into the test's folder before any start, so the round without the home
    // override cannot touch the real user's settings.
    qv::test::ScopedEnv config("XDG_CONFIG_HOME", xdgConfig.string());
    qv::test::ScopedEnv data("XDG_DATA_HOME", (folder.path() / "xdg-data").string());
    // The override comes first because it is there from the fixture and, once reset, is not put
    // back; the rounds cannot be swapped.
    for (const bool homeOverride : {true, false}) {
        SCOPED_TRACE(homeOverride ? "QUELLORVANE_HOME" : "XDG_CONFIG_HOME");
        if (!homeOverride) home.reset();
        ASSERT_TRUE(start());
        const std::filesystem::path kept = qv::settingsFolder() / "QtProject.conf";
        EXPECT_EQ(kept, homeOverride ? folder.path() / "config" / "QtProject.conf"
                                     : xdgConfig / "Quellorvane" / "QtProject.conf");
        // Has to be set up before the dialog is asked for: RunFileDialog does not return until the
        // dialog closes, and this rejects it from inside its loop.
        qv::test::whenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
        qv::app::FileDialogRequest request;
        request.Kind = 2;
        request.StartFolder = folder.path().string();
        EXPECT_NE(qv::app::RunFileDialog(&window(), request).Cancel, 0);
        app.reset();
        // Read only after the application is gone, so the state need not be on disk while the
        // dialog or the program is still open.
        EXPECT_NE(qv::test::readBytes(kept).find("[FileDialog]"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(xdgConfig / "QtProject.conf"));
    }
}

// Two applications live in one process here: the first owns the instance name, the second finds it
// taken, passes its file on and returns false from its start without making a window. The blank in
// the path checks that it arrives in one piece.
TEST_F(ShellTest, ASecondStartHandsItsFileToTheFirst) {
    auto options = quietStart();
    options.SingleInstance = true;
    // The process id in the name keeps test programs running at the same time, and a program the
    // user has open, from answering each other.
    options.InstanceName = QStringLiteral("quellorvane-test-%1").arg(QCoreApplication::applicationPid());
    app = std::make_unique<qv::app::Application>();
    ASSERT_TRUE(app->Start({}, options));
    std::string opened;
    // Put in place of the real opening, so the path is only noted and no such file has to exist; 0
    // reports success.
    app->files.openDiagramFile = [&](qv::app::Application&, const std::string& path) {
        opened = path;
        return 0;
    };
    qv::app::Application second;
    qv::app::CommandLine line;
    line.FileName = "/tmp/My Diagram.lad";
    EXPECT_FALSE(second.Start(line, options));
    EXPECT_TRUE(second.handedOver());
    EXPECT_EQ(second.mainWindow(), nullptr);
    // The first takes it once its loop waits, as the program's own does.
    QEventLoop loop;
    QTimer check;
    // Looks every 10 ms whether the path has come. If it never does, the single shot below ends
    // the loop after 2 seconds, and the comparison fails on an empty string instead of hanging.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (!opened.empty()) loop.quit();
    });
    check.start(10);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(opened, "/tmp/My Diagram.lad");
}

}  // namespace

namespace {

// Power type 0 gives an empty power-point table, though the start had just filled it with three
// points.
TEST_F(ShellTest, NewDiagramWithoutPowerTypeHasNoPowerPoints) {
    ASSERT_TRUE(start());
    app->settings.NewDiagramPowerType = 0;
    app->settings.NewDiagramRungs = 20;
    app->settings.NewDiagramColumns = 8;
    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(GETUBPOWERPOINT(), 0);
    EXPECT_EQ(find<QLabel>("pnlToolBar(5)")->text(), QStringLiteral("20 x 8"));
    // The statistic keeps the largest size seen: the start's 50 rungs stand, although the new
    // diagram has 20.
    EXPECT_EQ(app->shell.UsageStatistics.MaxSizeRungs, 50);
}

}  // namespace

namespace {

// The newest file goes to the top, so a.lad, added first, moves to the second entry. Its 18
// characters are shown whole, while the other path, 95 characters long, loses its middle to "..."
// but keeps its beginning and the file name. Capitals stay as they were given.
TEST_F(ShellTest, RecentFilesMenuShowsShortenedCaptionsAsTheFileSystemSpellsThem) {
    ASSERT_TRUE(start());
    app->AddRecentFile("/home/Me/Drv/a.lad");
    app->AddRecentFile("/home/Me/" + std::string(80, 'x') + "/B.lad");
    QAction* first = window().action(QStringLiteral("mnuFileMRU(0)"));
    QAction* second = window().action(QStringLiteral("mnuFileMRU(1)"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(window().action(QStringLiteral("mnuFileBlank5"))->isVisible());
    // An entry with no file behind it is hidden, whereas the separator shows as soon as there is a
    // file to list.
    EXPECT_FALSE(window().action(QStringLiteral("mnuFileMRU(2)"))->isVisible());
    EXPECT_EQ(second->text(), QStringLiteral("&2 /home/Me/Drv/a.lad"));
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("&1 /")));
    EXPECT_TRUE(first->text().contains(QStringLiteral("...")));
    EXPECT_TRUE(first->text().endsWith(QStringLiteral("/B.lad")));
}

// One missing face overwrites entry 1 and the other is appended, so both the default font's place
// and the table's end are covered. The messages spell the names in capitals, but the table
// receives "Arial" as it was passed.
TEST_F(ShellTest, MissingFontsOfADiagramAreReplacedOneMessageEach) {
    ASSERT_TRUE(start());
    host.clearRecords();
    SETFONTNAME(1, "No Such Face One");
    ADDFONTNAMETOFONTTABLE("No Such Face Two");
    qv::app::SubstituteMissingFonts(0, "Arial");
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The diagram being loaded is using the font 'NO SUCH FACE ONE', which cannot be found on this "
              "system. The font 'ARIAL' will be substituted for it.");
    EXPECT_EQ(qv::app::FontTableName(1), "Arial");
    // The upper bound is the index of the last entry, which is the face added above.
    EXPECT_EQ(qv::app::FontTableName(GETUBFONTTABLE()), "Arial");
}

// The record returned and the one read back from slot 3 must carry the same handles: they name one
// bitmap, not two copies.
TEST_F(ShellTest, APictureSlotGetsABitmapOfThePicture) {
    ASSERT_TRUE(start());
    QImage picture(12, 7, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const BITMAPOBJECT record = qv::app::CreateObjectBitmapBuffer(3, picture);
    BITMAPOBJECT stored{};
    GETDLLBITMAPOBJECTARRAY(3, &stored);
    EXPECT_EQ(stored.hBitmap, record.hBitmap);
    EXPECT_EQ(stored.hDC, record.hDC);
    const QImage* image = qv::gfx::bitmapImage(record.hBitmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(12, 7));
    EXPECT_EQ(image->pixelColor(5, 5), QColor(Qt::red));
    // Comes after the last look at the image, which was reached through the handle held in the
    // slot.
    DELETEALLBITMAPOBJECTBITMAPS();
}

}  // namespace

namespace {

TEST_F(ShellTest, ACommandLineFileIsOpenedAtStartKeepingItsBlanks) {
    // The first start is there to set up an engine with a diagram that can be saved; the file is
    // opened by the second one.
    ASSERT_TRUE(start());
    const std::filesystem::path file = folder.file("My First Diagram.lad");
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.string().c_str(), "First", "", "");
    ASSERT_EQ(error, 0);
    app.reset();
    // The path is passed inside quotes, which must be taken off while the blanks within stay. The
    // description read back below shows that the contents were loaded and not just the title set.
    const qv::app::CommandLine line = qv::app::ParseCommandLine({"\"" + file.string() + "\"", "/noini"});
    ASSERT_TRUE(start(line));
    EXPECT_EQ(find<QLabel>("pnlToolBar(3)")->text(), QStringLiteral("My First Diagram.lad"));
    EXPECT_EQ(app->settings.RecentFiles[0], file.string());
    EXPECT_EQ(app->document.File.DiagramDescription, "First");
    EXPECT_TRUE(host.messageBoxes().empty());
}

// A link that leads to no file, named as the diagram on the command line or
// by a recent-files entry, is told with the file's name and what stands
// there, with OK alone: a loop was a path error whose Retry brought the
// same box back.
TEST_F(ShellTest, ALinkToNoFileNamedAsTheDiagramIsToldWhatStandsThere) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kBrokenLinkKinds) {
        const std::filesystem::path file = folder.file("Plant.lad");
        qv::test::UnreadableFile link(file, kind);
        ASSERT_TRUE(link.made());
        const std::string reason =
            "\r\rThe file '" + file.string() + "' cannot be read: " + qv::test::reasonOf(kind, "ladder diagram") + ".";
        // Only the loop is told as an access error; the other kinds of broken link count as a file
        // not found. The reason after it is built the same way for all.
        const std::string text = kind == Unreadable::LinkLoop
                                     ? "Path/file access error" + reason
                                     : "The file '" + file.string() + "' could not be found." + reason;
        for (const bool commandLine : {true, false}) {
            SCOPED_TRACE(std::string(qv::test::nameOf(kind)) + (commandLine ? ", command line" : ", recent file"));
            host.clearRecords();
            qv::app::CommandLine line;
            if (commandLine) line.FileName = file.string();
            // A diagram that cannot be opened does not fail the start, so both ways in reach the
            // checks below with a running program.
            ASSERT_TRUE(start(line));
            if (!commandLine) {
                app->settings.RecentFiles[0] = file.string();
                // Drops what the start itself may have told, so that the single box counted below
                // is the recent file's.
                host.clearRecords();
                app->OpenRecentFile(0);
            }
            ASSERT_EQ(host.messageBoxes().size(), 1u) << host.messageBoxes().back().text;
            EXPECT_EQ(host.messageBoxes()[0].text, text);
            EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
            EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
            // The link must still be there as a link, neither removed nor replaced by a file.
            EXPECT_TRUE(std::filesystem::is_symlink(file));
            app.reset();
        }
    }
}

// The start tells of the missing file but succeeds, and the title stays that of an unsaved diagram
// instead of taking the name that was asked for.
TEST_F(ShellTest, AMissingCommandLineFileLeavesANewDiagram) {
    qv::app::CommandLine line;
    line.FileName = folder.file("gone.lad").string();
    ASSERT_TRUE(start(line));
    EXPECT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(app->document.File.EditMode, qv::app::kLadderDiagram);
    EXPECT_EQ(find<QLabel>("pnlToolBar(3)")->text(), QStringLiteral("<No Title>"));
}

}  // namespace

namespace {

TEST_F(ShellTest, YesToTheAutoSaveOfferLoadsIt) {
    ASSERT_TRUE(start());
    // A size other than the default 50 x 15, so that "30 x 12" on the label can only come from the
    // loaded file. The size record and the arrays are set separately and have to agree before the
    // diagram is saved; the rung usage array is given no size, so it comes after them.
    const DIAGRAMSIZE size{30, 12};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(30, 12);
    SIZELADXOVERARRAY(30, 12);
    SIZERUNGUSAGEARRAY();
    int32_t error = 0;
    SAVEDIAGRAM(&error, (qv::workFolder() / "autosave.tmp").string().c_str(), "", "", "");
    ASSERT_EQ(error, 0);
    app.reset();
    host.clearRecords();
    // Queued after the records are cleared and before the start, inside which the offer is made.
    host.answerNext(qv::mb::kIdYes);
    ASSERT_TRUE(start());
    EXPECT_EQ(find<QLabel>("pnlToolBar(5)")->text(), QStringLiteral("30 x 12"));
    // An opened auto-save file has no name of its own and is no recent file.
    EXPECT_TRUE(app->settings.RecentFiles[0].empty());
}

}  // namespace
