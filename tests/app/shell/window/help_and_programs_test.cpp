/*
 * Tests the help, about, tutorial, update and text windows of the program, and the code that
 * starts outside programs and opens documents. The ProgramsTest cases run a whole application on
 * the shell fixture: a recording starter takes the place of real process launches, message boxes
 * are read back from the scripted host, and the data folder is pointed at a scratch folder to
 * decide which programs count as installed. The other cases build a single dialog or call a single
 * function without that fixture. Modal windows are driven by a zero timer queued before the call
 * that blocks.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QTextDocument>
#include <QTextBlock>
#include <QPixmap>
#include <QImage>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>

#include "app/core/util/document_opener.h"
#include "app/files/ini_file.h"
#include "app/files/settings_file.h"
#include "app/shell/dialogs/about_dialog.h"
#include "app/shell/dialogs/download_wizard_prompt.h"
#include "app/shell/dialogs/help_window.h"
#include "app/shell/dialogs/read_text_dialog.h"
#include "app/shell/window/document_files.h"
#include "app/shell/window/outside_programs.h"
#include "app/shell/window/startup_offers.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using namespace qv::app;
namespace mb = qv::mb;

// The first argument picks the product and the second is the service pack: 0 drops the suffix from
// the program's line, and the player's line shows no pack even when 2 is passed.
TEST(AboutWindow, VersionLinesAndLayout) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    EXPECT_EQ(AboutVersionLine(0, 2), QStringLiteral("The Quellorvane, Version 8.02, Service Pack 2"));
    EXPECT_EQ(AboutVersionLine(0, 0), QStringLiteral("The Quellorvane, Version 8.02"));
    EXPECT_EQ(AboutVersionLine(1, 2), QStringLiteral("BRIX Version 2.11"));
    for (int32_t type : {0, 1}) {
        AboutDialog about;
        about.Setup(type, 2);
        about.show();
        // The global handle names the dialog while it is open. Each pass destroys its dialog at
        // the end of the loop body, so the check after the loop sees whether the handle was
        // cleared again.
        EXPECT_EQ(AboutWindowHandle, &about);
        EXPECT_EQ(about.windowTitle(), type == 0 ? QStringLiteral("About The Quellorvane") : QStringLiteral("About BRIX"));
        auto* frame = about.findChild<QWidget*>(QStringLiteral("SSFrame1"));
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)"));
        ASSERT_TRUE(frame && ok);
        // The frame has to end above the button and the button inside the window, otherwise text
        // would cover OK or OK would be cut off.
        EXPECT_LT(frame->geometry().bottom(), ok->geometry().top());
        EXPECT_LE(ok->geometry().bottom(), about.height());
        qv::test::saveWindowShot(about, type == 0 ? "AboutDialog_program" : "AboutDialog_player");
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(about.result(), QDialog::Accepted);
    }
    EXPECT_EQ(AboutWindowHandle, nullptr);
}

// Application fixture whose outside programs are never really run: each start is noted in
// `started` with its program and arguments, for the test to compare.
class ProgramsTest : public qv::test::ShellTest {
protected:
    struct Started {
        QString program;
        QStringList arguments;
    };
    void SetUp() override {
        ShellTest::SetUp();
        // Reports success with process id 0, so the calling code goes on as after a real start.
        // The lambda holds `this` and must not outlive the fixture.
        SetProgramStarter([this](const QString& program, const QStringList& arguments, qint64* pid) {
            started.push_back({program, arguments});
            *pid = 0;
            return true;
        });
    }
    void TearDown() override {
        // The empty starter goes in before the base class tears down, since the recording one
        // writes to a member of this object.
        SetProgramStarter({});
        ShellTest::TearDown();
    }
    // An executable stand-in in a data folder of our own.
    void installProgram(const char* name) {
        // Writes into whatever DataFolder names at the time, so a test redirects DataFolder to its
        // scratch folder before calling this.
        const std::filesystem::path path = app->shell.DataFolder / name;
        std::ofstream(path) << "#!/bin/sh\n";
        // The execute permission is what makes the file count as a program; a file of the right
        // name without it is passed over, as the BRIX case below relies on.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::vector<Started> started;
};

TEST_F(ProgramsTest, MissingProgramsAreReportedAsNotInstalled) {
    ASSERT_TRUE(start());
    // Redirected only after start(), to an empty folder, so that neither program can be found
    // there.
    app->shell.DataFolder = folder.path() / "data";
    std::filesystem::create_directories(app->shell.DataFolder);
    // Drops whatever boxes the start itself raised, so the counts below belong to the two calls
    // alone.
    host.clearRecords();
    StartUpdateWizard(*app, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The error 'File not found' has occurred while trying to start the Fetch Mill program. The Fetch Mill "
              "program is not installed with this program.");
    StartTutorialPlayer(*app, 1);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text, "The BRIX tutorial player is not installed with this program.");
    EXPECT_TRUE(started.empty());
}

TEST_F(ProgramsTest, ProgramsGetTheirArgumentLists) {
    ASSERT_TRUE(start());
    app->shell.DataFolder = folder.path() / "data";
    std::filesystem::create_directories(app->shell.DataFolder);
    installProgram("Fetchmill");
    installProgram("BRIX.exe");
    // A decoy: it has the player's name but no execute permission, so the search must go on to
    // BRIX.exe, which is the program expected below.
    std::ofstream(app->shell.DataFolder / "BRIX") << "not executable";
    host.clearRecords();
    StartUpdateWizard(*app, 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QString::fromStdString((app->shell.DataFolder / "Fetchmill").string()));
    ASSERT_EQ(started[0].arguments.size(), 1);
    // The wizard gets one single argument with all its parameters in it, separated by bars, not a
    // list of separate ones.
    const std::string parameters = started[0].arguments[0].toStdString();
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // comparison stops after "temp " because the folder that follows differs from run to run.
    EXPECT_EQ(parameters.rfind("|Title The Quellorvane 8.0 Internet Download Wizard|AppVersion 8.00|AppServicePack 2"
                               "|DisplayParam 0|temp ",
                               0),
              0u);
    // The values between these keys vary with the machine, so only the presence of each piece is
    // tested, not its place in the string.
    for (const char* key : {"|dest ", "|url ", "|source /downloads/IDW/Quellorvane_V80/|errordisplaytype 1|hwnd ",
                            "|uselogsourcepath ", "|uselogdestpath /incoming/|uselogfilename "})
        EXPECT_NE(parameters.find(key), std::string::npos) << key;

    StartTutorialPlayer(*app, 2);
    StartTutorialPlayer(*app, 3);  // nothing
    // Still two, the wizard and one player: the call with 3 added no start.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1].program, QString::fromStdString((app->shell.DataFolder / "BRIX.exe").string()));
    const QStringList& args = started[1].arguments;
    // Names and values alternate in the list, so the tutorial's file at index 5 belongs to
    // /FileName at index 4.
    ASSERT_EQ(args.size(), 10);
    EXPECT_EQ(args[0], QStringLiteral("/workpath"));
    EXPECT_EQ(args[4], QStringLiteral("/FileName"));
    EXPECT_EQ(args[5], QStringLiteral("New Features.Brx"));
    EXPECT_EQ(args[8], QStringLiteral("/backcolor"));
    EXPECT_TRUE(host.messageBoxes().empty());
}

// Each row sets the switch and the stored date, answers the prompt with `choice` if it comes up,
// and gives the expected outcome. With a period of 10 days the offer needs more than 10 to have
// passed: from 12-03 to 12-13 is exactly 10 and stays silent, from 12-02 it is 11 and asks. A date
// that can't be read asks too, and choice 1 leaves even that text as it was.
TEST_F(ProgramsTest, TheUpdateOfferHonoursItsSettingsAndStoresTheDate) {
    ASSERT_TRUE(start());
    const QDate today(2026, 12, 13);
    struct Case {
        int32_t autoRun;
        std::string date;
        int32_t choice;
        bool asked, startNow;
        std::string storedAfter;
    } const cases[] = {
        {1, "", 0, true, true, "12-13-2026"},             // new installation, start now: the date is kept
        {1, "", 1, true, false, ""},                      // ask at the next start: nothing stored
        {1, "12-03-2026", 2, false, false, "12-03-2026"},  // 10 days: not yet
        {1, "12-02-2026", 2, true, false, "12-13-2026"},   // 11 days: asked, later
        {0, "", 0, false, false, ""},                     // switched off, even on a new installation
        {0, "01-01-2020", 0, false, false, "01-01-2020"},
        {1, "not a date", 1, true, false, "not a date"},
    };
    for (const Case& c : cases) {
        app->settings.WizardAutoRun = c.autoRun;
        app->settings.WizardAutoRunDays = 10;
        app->settings.WizardAutoRunDate = c.date;
        bool asked = false;
        // The day and the prompt are both passed in, so the result depends on neither the clock
        // nor a real window; `asked` turns true only if the prompt is reached.
        const bool startNow = ShouldOfferDownloadWizard(*app, today, [&] {
            asked = true;
            return c.choice;
        });
        EXPECT_EQ(asked, c.asked) << c.date;
        EXPECT_EQ(startNow, c.startNow) << c.date;
        EXPECT_EQ(app->settings.WizardAutoRunDate, c.storedAfter) << c.date;
    }
    // Reads the file itself, not the settings in memory. The rows after the fourth store nothing,
    // so the file must still hold 12-13-2026 although the last row left "not a date" in memory.
    qv::app::IniFile ini;
    ini.load(SettingsEnvironmentOf(*app).SettingsFilePath);
    EXPECT_EQ(ini.value("Download Wizard", "Auto Run Date").value_or(""), "12-13-2026");
}

TEST_F(ProgramsTest, NoUpdateOfferWithoutTheUpdateProgram) {
    ASSERT_TRUE(start());
    app->shell.DataFolder = folder.path() / "data";
    std::filesystem::create_directories(app->shell.DataFolder);
    // Switched on with no date is the state that asks in the first row of the test above, so here
    // only the missing program can hold the offer back.
    app->settings.WizardAutoRun = 1;
    app->settings.WizardAutoRunDate.clear();
    // Nothing installed: no prompt (it would wait for an answer), nothing stored.
    EXPECT_FALSE(ShouldOfferDownloadWizard(*app));
    EXPECT_EQ(app->settings.WizardAutoRunDate, "");
}

TEST_F(ProgramsTest, NoTutorialAnnouncedWithoutThePlayer) {
    ASSERT_TRUE(start());
    // The tutorial has to be due at this start, or the silence checked below would prove nothing
    // about the missing player.
    ASSERT_EQ(app->startTutorial(), 1);
    app->shell.DataFolder = folder.path() / "data";
    std::filesystem::create_directories(app->shell.DataFolder);
    // The update offer and the tips are switched off so that the tutorial is the only offer left
    // to raise a box.
    app->settings.WizardAutoRun = 0;
    app->settings.TipsAtStartup = 0;
    host.clearRecords();
    RunStartUpOffers(*app);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(ProgramsTest, AFirstStartOffersTheTutorial) {
    ASSERT_TRUE(start());
    ASSERT_EQ(app->startTutorial(), 1);
    app->shell.DataFolder = folder.path() / "data";
    std::filesystem::create_directories(app->shell.DataFolder);
    installProgram("BRIX");
    app->settings.WizardAutoRun = 0;
    app->settings.TipsAtStartup = 0;
    host.clearRecords();
    RunStartUpOffers(*app);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_NE(host.messageBoxes()[0].text.find("the BRIX system will be started"), std::string::npos);
    ASSERT_EQ(started.size(), 1u);
    // Index 5 is the value of /FileName, as in the argument test above; a first start plays a
    // different tutorial from the one command 2 asks for.
    EXPECT_EQ(started[0].arguments[5], QStringLiteral("First Use.Brx"));
}

TEST_F(ProgramsTest, TheHelpMenuOpensItsWindows) {
    ASSERT_TRUE(start());
    HelpMenuCommand(*app, 0);
    HelpWindow* help = nullptr;
    // The window is found by its object name among the visible top-level widgets, since the menu
    // command doesn't hand it back.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmHelp") && top->isVisible()) help = qobject_cast<HelpWindow*>(top);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("The Quellorvane Help")));
    // Read through the same pointer as before: the second command must change the page in the open
    // window, not open another one.
    HelpMenuCommand(*app, 1);
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Contacting BXR")));
    help->close();

    QString seen;
    for (int32_t command : {4, 3}) {
        // Queued before the command because the command doesn't return while its modal dialog is
        // open. The timer fires inside the dialog's own event loop, notes which window is up and
        // accepts it, which lets the command return.
        QTimer::singleShot(0, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            seen += modal->objectName() + QLatin1Char(' ') + modal->windowTitle() + QLatin1Char(';');
            qobject_cast<QDialog*>(modal)->accept();
        });
        HelpMenuCommand(*app, command);
    }
    EXPECT_EQ(seen, QStringLiteral("frmAbout About The Quellorvane;frmReadText Ideas and suggestions;"));
}

// Help asked from a modal dialog takes input above it; asked from the main
// window it leaves the rest of the program usable.
TEST_F(ProgramsTest, HelpFromAModalDialogIsNotBlockedByIt) {
    ASSERT_TRUE(start());
    // Looks the window up afresh on each call and counts it only while visible. The cast on the
    // null result gives both returns the same type, which the deduced return type needs.
    const auto helpWindow = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("frmHelp") && top->isVisible()) return top;
        return static_cast<QWidget*>(nullptr);
    };
    QDialog dialog(&window());
    // Both start at the values that fail the checks after exec(), so a timer body that stops early
    // can't pass for success.
    Qt::WindowModality fromDialog = Qt::NonModal;
    bool helpOnTop = false;
    // Runs inside dialog.exec(), the only time the dialog is the active modal window. Help is
    // closed before the dialog is accepted, so no modal window is left over for the second half.
    QTimer::singleShot(0, [&] {
        ShowHelpContext(app->shell.DataFolder, 7000);
        QWidget* help = helpWindow();
        ASSERT_NE(help, nullptr);
        fromDialog = help->windowModality();
        helpOnTop = QApplication::activeModalWidget() == help;
        help->close();
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(fromDialog, Qt::ApplicationModal);
    EXPECT_TRUE(helpOnTop);
    // With the dialog gone nothing modal is active, so the same call must now give a window that
    // blocks nothing.
    ShowHelpContext(app->shell.DataFolder, 1);
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    help->close();
}

TEST(DownloadWizardPromptWindow, ChoicesAndTexts) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    EXPECT_EQ(WizardLaterText(1), QStringLiteral("Do not start the wizard now but have it prompt me again in 1 day."));
    EXPECT_EQ(WizardLaterText(2), QStringLiteral("Do not start the wizard now but have it prompt me again in 2 days."));
    DownloadWizardPrompt prompt;
    prompt.Setup(0, 10);
    prompt.show();
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Internet Download Wizard"));
    EXPECT_TRUE(prompt.findChild<QLabel*>(QStringLiteral("SSPanel1(3)"))->text().startsWith(
        QStringLiteral("The Quellorvane 8.0 uses a wizard")));
    qv::test::saveWindowShot(prompt, "DownloadWizardPrompt");
    // The prompt's answer is the index in the clicked button's name: SSCommand1(2) leaves 2 in
    // PRV_Button.
    QTest::mouseClick(prompt.findChild<QPushButton*>(QStringLiteral("SSCommand1(2)")), Qt::LeftButton);
    EXPECT_EQ(prompt.PRV_Button, 2);
    DownloadWizardPrompt closed;
    // Set to 0 first so that the 1 found below can't be a value it held from the start: closing
    // the window without a button counts as answer 1.
    closed.PRV_Button = 0;
    closed.show();
    closed.close();
    EXPECT_EQ(closed.PRV_Button, 1);
}

TEST(ReadTextWindow, ShowsTheIdeasAndReportsAMissingFile) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    // This test has no application fixture, so it brings its own host to catch the message box of
    // the failing load.
    qv::test::ScriptedHost host;
    ReadTextDialog viewer;
    viewer.setWindowTitle(QStringLiteral("Ideas and suggestions"));
    ASSERT_EQ(viewer.Setup((qv::dataFolder() / "IdeaSugg.rtf").string()), 0);
    viewer.show();
    EXPECT_TRUE(viewer.text()->toPlainText().startsWith(QStringLiteral("Ideas and suggestions")));
    // A paragraph control word left in the text would mean the RTF source was shown raw instead of
    // being converted.
    EXPECT_EQ(viewer.text()->toPlainText().indexOf(QStringLiteral("\\par")), -1);
    qv::test::saveWindowShot(viewer, "ReadTextDialog_ideas");
    EXPECT_NE(viewer.Setup("/nonexistent/IdeaSugg.rtf"), 0);
    // Exactly one box: the failed load reported itself, and the good load before it raised none.
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An error occured while accessing the file /nonexistent/IdeaSugg.rtf. Unable to display the file.");
}

TEST(HelpWindowPages, EveryContextHasATruePage) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    HelpWindow help;
    for (int32_t context : {1, 500, 1600, 1700}) {
        EXPECT_TRUE(help.ShowContext(qv::dataFolder(), context)) << context;
        EXPECT_FALSE(help.browser()->toPlainText().isEmpty());
    }
    help.ShowContext(qv::dataFolder(), 1);
    help.show();
    EXPECT_NE(help.browser()->toPlainText().indexOf(QStringLiteral("Load Last Auto Save")), -1);
    qv::test::saveWindowShot(help, "HelpWindow_index");
    // An unknown context returns false yet still fills the browser with a page that says so,
    // rather than leaving the previous page up.
    EXPECT_FALSE(help.ShowContext(qv::dataFolder(), 4242));
    EXPECT_NE(help.browser()->toPlainText().indexOf(QStringLiteral("no help page")), -1);
}

// The first steps show what they say: every picture a page names is there
// and the help window draws it.
TEST(HelpWindowPages, TheFirstStepsShowTheirPictures) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    HelpWindow help;
    help.resize(720, 900);
    // Pairs of help context and the number of pictures its page must hold.
    const std::pair<int32_t, int> pages[] = {{110, 1}, {111, 1}, {112, 3}};
    for (const auto& [context, pictures] : pages) {
        ASSERT_TRUE(help.ShowContext(qv::dataFolder(), context)) << context;
        QStringList names;
        // A QTextDocument keeps an inline picture as a text fragment with an image format, so the
        // pictures are found by walking the fragments of each block.
        for (QTextBlock block = help.browser()->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    names << it.fragment().charFormat().toImageFormat().name();
        EXPECT_EQ(names.size(), pictures) << context;
        for (const QString& name : names) {
            // The document may hold a picture as a QImage, a QPixmap or the undecoded bytes of its
            // file, so the three forms are tried in turn until one gives an image.
            const QVariant picture = help.browser()->document()->resource(QTextDocument::ImageResource, QUrl(name));
            QImage image = picture.value<QImage>();
            if (image.isNull()) image = picture.value<QPixmap>().toImage();
            if (image.isNull()) image.loadFromData(picture.toByteArray());
            EXPECT_FALSE(image.isNull()) << context << ": " << name.toStdString();
            // A null image has width 0 and fails here too; the lower bound also catches a picture
            // that loads but is far too small to read.
            EXPECT_GE(image.width(), 200) << name.toStdString();
        }
        help.show();
        qv::test::saveWindowShot(help, "HelpWindow_first_steps_" + std::to_string(context));
    }
}

}  // namespace

namespace {

// A mail address goes to the mail program, anything else to the desktop as
// the address it is; blanks around either are not part of it.
TEST(OpenDocument, MailAddressesAndPagesReachTheDesktop) {
    std::vector<QString> opened;
    // Stands in for the desktop and records each address. It refers to the local `opened`, so it
    // is taken out again before the test ends.
    qv::app::SetDocumentOpener([&](const QUrl& address) { opened.push_back(address.toString()); });
    qv::app::OpenDocument(" support@quellorvane.example ");
    // The part after # must arrive unchanged, as the address is passed on whole.
    qv::app::OpenDocument("https://openal-soft.org/#download");
    qv::app::SetDocumentOpener({});
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("mailto:support@quellorvane.example"),
                                            QStringLiteral("https://openal-soft.org/#download")}));
}

}  // namespace
