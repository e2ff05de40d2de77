/*
 * Runs the program's file dialogs and checks what they show and what they give back. A dialog test
 * fills a FileDialogRequest, arms whenModalOpens with a handler and then calls RunFileDialog; the
 * handler works the open dialog, and the test compares the result once the call returns. The
 * handler has to be armed before the call, and what it sees comes out through locals captured by
 * reference. The table of kinds, the choice of start folder and the place of the dialogs' saved
 * state are checked without opening a dialog.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include "app/core/widgets/file_dialog.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/support/gui_support.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::TempFolder;

TEST(FileDialog, TheTableOfKinds) {
    struct Case {
        // The numbers have gaps (8, 9, 16 to 18 and 23 to 25), so a kind is a key to look up, not
        // an index into the table.
        int32_t kind;
        const char* title;
        const char* extension;
        bool save;
        // Label and pattern pairs parted by "|", without the closing All Files pair that the check
        // below appends. Kind 10 has three pairs here and so four in the program's filter.
        const char* filter;
    };
    const Case cases[] = {
        {1, " Save Ladder Diagram", "LAD", true, "Diagram Files [*.QLD]|*.QLD"},
        {2, " Load A Ladder Diagram", "LAD", false, "Diagram Files [*.QLD]|*.QLD"},
        {3, " Save Legend File", "LEG", true, "Legend Files [*.LEG]|*.LEG"},
        {4, " Load A Legend File", "LEG", false, "Legend Files [*.LEG]|*.LEG"},
        {5, " Select A Legend File", "LEG", false, "Legend Files [*.LEG]|*.LEG"},
        {6, " Save Diagram Layout Format (DLF) File", "DLF", true, "Diagram Layout Format Files [*.DLF]|*.DLF"},
        {7, " Load Diagram Layout Format (DLF) File", "DLF", false, "Diagram Layout Format Files [*.DLF]|*.DLF"},
        {10, " Save Picture File", "", true,
         "Bitmap Files [*.BMP]|*.BMP|Metafile Files [*.WMF]|*.WMF|Icon Files [*.ICO]|*.ICO"},
        {11, " Load A Picture File", "", false,
         "Bitmap Files [*.BMP]|*.BMP|PNG Files [*.PNG]|*.PNG|Icon Files [*.ICO]|*.ICO"},
        {12, " Save Template File", "TPL", true, "Template Files [*.TPL]|*.TPL"},
        {13, " Load A Template File", "TPL", false, "Template Files [*.TPL]|*.TPL"},
        {14, " Delete A File", "", false,
         "Diagram Files [*.QLD]|*.QLD|Library Files [*.SLB]|*.SLB|Diagram Layout Files [*.DLF]|*.DLF"
         "|Template Files [*.TPL]|*.TPL|Legend Files [*.LEG]|*.LEG"},
        {15, " Save DXF File", "DXF", true, "DXF Files [*.DXF]|*.DXF"},
        {19, " Load An BRIX Tutorial File", "BRX", false, "BRIX Tutorial Files [*.BRX]|*.BRX"},
        {20, " Save Bitmap File", "BMP", true, "Bitmap Files [*.BMP]|*.BMP"},
        {21, " Save Log File", "LOG", true, "Text Files [*.LOG]|*.LOG"},
        {22, " Open Log File", "LOG", false, "Text Files [*.LOG]|*.LOG"},
        {26, " Load PLC I/O Module", "PIO", false, "PLC I/O Files [*.PIO]|*.PIO"},
        {27, " Load Terminal Strip", "TIO", false, "Terminal Strip Files [*.TIO]|*.TIO"},
        {28, " Load Variable Speed Drive", "VIO", false, "Variable Speed Drive Files [*.VIO]|*.VIO"},
        {29, " Load Soft Starter", "SIO", false, "Soft Starter Files [*.SIO]|*.SIO"},
    };
    // The loop looks up the kinds listed here, so a kind added to the program alone would pass
    // unnoticed without this comparison of sizes.
    ASSERT_EQ(FileDialogKinds().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const FileDialogKindInfo* info = FindFileDialogKind(c.kind);
        ASSERT_NE(info, nullptr);
        // C strings are compared by their characters; EXPECT_EQ would compare the pointers.
        EXPECT_STREQ(info->Title, c.title);
        EXPECT_STREQ(info->DefaultExtension, c.extension);
        EXPECT_EQ(info->Save, c.save);
        // The diagram rows expect the extension passed here, "QLD", while the default extension of
        // kinds 1 and 2 stays "LAD": what a dialog lists and what it adds to a name are separate
        // settings.
        EXPECT_EQ(FileDialogFilter(c.kind, "QLD"), std::string(c.filter) + "|All Files [*.*]|*.*");
    }
    // 8 lies in a gap of the numbering. An unknown kind gives null, and its filter is empty,
    // without even the All Files pair.
    EXPECT_EQ(FindFileDialogKind(8), nullptr);
    EXPECT_EQ(FileDialogFilter(8, "LAD"), "");
}

class FileDialogWindow : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is constructed, and the test bodies
    // construct widgets right away.
    void SetUp() override { qv::test::ensureWidgetApplication(); }
    TempFolder folder;
};

TEST_F(FileDialogWindow, SaveTakesTheDefaultExtensionAndDisablesOnlyTheToolWindows) {
    QWidget toolWindow;
    toolWindow.setObjectName("frmSymbolLibrary");
    // Already off before the dialog opens. It must still be off afterwards, which tells restoring
    // the former state from simply enabling the listed windows.
    QWidget disabledAlready;
    disabledAlready.setEnabled(false);
    bool toolWindowWasEnabled = true;
    QString title, filter, suffix;
    QStringList filters;
    bool saveMode = false;
    qv::test::whenModalOpens([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "CommonDialog1");
        // Read while the dialog is up, because the window is enabled again by the time
        // RunFileDialog returns.
        toolWindowWasEnabled = toolWindow.isEnabled();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        saveMode = dialog->acceptMode() == QFileDialog::AcceptSave;
        dialog->resize(720, 460);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // The field opens with the proposed "old.lad", and the typed name has to replace it, not
        // be added to it.
        name->clear();
        QTest::keyClicks(name, "Pump Station");
        qv::test::saveTestImage(dialog->grab().toImage());
        // Return closes the dialog, so whatever is read or pictured from it has to come before
        // this key.
        QTest::keyClick(name, Qt::Key_Return);
    });
    FileDialogRequest request;
    request.Kind = 1;
    request.StartFolder = folder.path().string();
    request.FileName = "old.lad";
    request.DiagramExtension = "QLD";
    request.ToolWindows = {&toolWindow, &disabledAlready};
    const FileDialogResult result = RunFileDialog(nullptr, request);

    EXPECT_EQ(title, " Save Ladder Diagram");
    ASSERT_EQ(filters.size(), 2);
    // A label and pattern pair becomes a Qt name filter whose parentheses hold the pattern in
    // upper and lower case.
    EXPECT_EQ(filters[0], "Diagram Files [*.QLD] (*.QLD *.qld)");
    // "*.*" becomes a bare "*", which also matches names without a dot.
    EXPECT_EQ(filters[1], "All Files [*.*] (*)");
    EXPECT_EQ(suffix, "LAD");
    EXPECT_TRUE(saveMode);
    EXPECT_FALSE(toolWindowWasEnabled);
    EXPECT_TRUE(toolWindow.isEnabled());
    EXPECT_FALSE(disabledAlready.isEnabled());
    // 0 means a file was chosen; a dialog left with Escape gives -1.
    EXPECT_EQ(result.Cancel, 0);
    // Typed without an extension, the name gets the kind's "LAD", not the "QLD" the filter lists.
    EXPECT_EQ(result.RetName, "Pump Station.LAD");
    // The path ends in a slash, so a caller gets the full name by putting RetPath and RetName
    // together.
    EXPECT_EQ(result.RetPath, folder.path().string() + "/");
    // This text comes with a chosen file; after a cancel the description is empty.
    EXPECT_EQ(result.RetDescription, "<No description was added>");
}

// The button of Delete A File says what it does.
TEST_F(FileDialogWindow, DeleteAFileHasADeleteButton) {
    QString button;
    qv::test::whenModalOpens([&](QWidget& modal) {
        auto* buttons = modal.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(buttons, nullptr);
        // Kind 14 is not a save kind, so its button is the dialog's standard Open button with
        // another label. It is still found by its role, and the "&" in the label marks the
        // shortcut letter.
        button = buttons->button(QDialogButtonBox::Open)->text();
        modal.resize(720, 460);
        qv::test::saveTestImage(modal.grab().toImage());
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    FileDialogRequest request;
    request.Kind = 14;
    request.StartFolder = folder.path().string();
    EXPECT_EQ(RunFileDialog(nullptr, request).Cancel, -1);
    EXPECT_EQ(button, QStringLiteral("&Delete"));
}

// Save As proposes the document's file name as it stands on disk, whatever
// the case of its extension: Enter, and Yes to replacing it, gives that
// file again, not a second one beside it.
TEST_F(FileDialogWindow, SaveProposesTheNameAsItIsOnDiskAndEnterKeepsIt) {
    struct Case {
        int32_t kind;
        // "pump.txt" has an extension foreign to kind 1 and is kept as well, not made into
        // "pump.txt.LAD": the default extension goes to a name that has none.
        const char* name;
    } const cases[] = {
        {1, "pump.lad"}, {1, "Pump.Lad"}, {1, "PUMP.LAD"}, {3, "title.leg"}, {1, "pump.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to exist, or there would be nothing to replace and no question. The cases
        // share one folder, so on a case-sensitive file system "pump.lad", "Pump.Lad" and
        // "PUMP.LAD" lie side by side and a changed case would name another file.
        qv::test::writeBytes(folder.file(c.name), "x");
        QString proposed;
        bool askedToReplace = false;
        qv::test::whenModalOpens([&](QWidget& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            proposed = name->text();
            // The question before replacing the file: Yes.
            QTimer replace;
            // The question runs a modal loop of its own while the key press below is still being
            // handled, so nothing after that press could answer it. A repeating timer, started
            // beforehand, fires inside that loop and clicks Yes.
            QObject::connect(&replace, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                // Until the question is up, the active modal widget is the file dialog; the cast
                // then gives null and the tick is passed over.
                if (!box || !box->isVisible()) return;
                askedToReplace = true;
                box->button(QMessageBox::Yes)->click();
            });
            replace.start(10);
            qv::test::pressReturnOrGiveUp(dialog, *name);
        });
        FileDialogRequest request;
        request.Kind = c.kind;
        request.StartFolder = folder.path().string();
        request.FileName = c.name;
        const FileDialogResult result = RunFileDialog(nullptr, request);
        EXPECT_EQ(proposed.toStdString(), c.name);
        EXPECT_TRUE(askedToReplace);
        EXPECT_EQ(result.Cancel, 0);
        EXPECT_EQ(result.RetName, c.name);
    }
}

TEST_F(FileDialogWindow, OpenFindsFilesOfBothLetterCasesAndCancelGivesEmptyResults) {
    qv::test::writeBytes(folder.file("upper.LEG"), "x");
    qv::test::writeBytes(folder.file("lower.leg"), "x");
    qv::test::writeBytes(folder.file("other.txt"), "x");
    QStringList shown;
    qv::test::whenModalOpens([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), " Load A Legend File");
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // The list shows the label alone, without the patterns in parentheses that the name filter
        // carries.
        EXPECT_EQ(types->itemText(0), "Legend Files [*.LEG]");
        dialog->resize(720, 460);
        QTest::qWait(200);  // the folder is read in the background
        qv::test::saveTestImage(dialog->grab().toImage());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    FileDialogRequest request;
    request.Kind = 4;
    request.StartFolder = folder.path().string();
    const FileDialogResult cancelled = RunFileDialog(nullptr, request);
    EXPECT_EQ(cancelled.Cancel, -1);
    // Path, name and description are all cleared on a cancel, so nothing of the request can be
    // taken for a choice.
    EXPECT_EQ(cancelled.RetPath, "");
    EXPECT_EQ(cancelled.RetName, "");
    EXPECT_EQ(cancelled.RetDescription, "");

    // The same request is run again, this time choosing the lower-case file though the filter's
    // label names "*.LEG".
    qv::test::whenModalOpens([&](QWidget& modal) {
        auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "lower.leg");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const FileDialogResult chosen = RunFileDialog(nullptr, request);
    EXPECT_EQ(chosen.Cancel, 0);
    EXPECT_EQ(chosen.RetName, "lower.leg");
}

// A path is the file system's bytes: a folder and a file named in letters
// the 8-bit texts of the stored files lack go in and come back as they are.
TEST_F(FileDialogWindow, PathsInLettersOutsideTheStoredTextsKeepTheirBytes) {
    const std::filesystem::path cyrillic = folder.path() / "Схемы иван";
    std::filesystem::create_directory(cyrillic);
    qv::test::writeBytes(cyrillic / "насос.lad", "x");
    // Greek and Japanese in one name fit no single 8-bit letter set, so a detour through such a
    // text would lose letters.
    qv::test::writeBytes(cyrillic / "Ηλεκτρικό 電気.lad", "x");

    FileDialogRequest request;
    request.Kind = 2;
    // Given with a closing slash here and without one in the other dialog tests; RetPath ends in a
    // single slash either way.
    request.StartFolder = cyrillic.string() + "/";
    request.FileName = "насос.lad";
    QString shownFolder, shownName;
    qv::test::whenModalOpens([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        shownName = name->text();
        dialog->resize(720, 460);
        QTest::qWait(200);  // the folder is read in the background
        qv::test::saveTestImage(dialog->grab().toImage());
        qv::test::pressReturnOrGiveUp(*dialog, *name);
    });
    const FileDialogResult opened = RunFileDialog(nullptr, request);
    EXPECT_EQ(shownFolder.toStdString(), cyrillic.string());
    EXPECT_EQ(shownName.toStdString(), "насос.lad");
    EXPECT_EQ(opened.Cancel, 0);
    EXPECT_EQ(opened.RetPath, cyrillic.string() + "/");
    EXPECT_EQ(opened.RetName, "насос.lad");

    // Without a proposed name the field shows nothing of the first run, and the second name is
    // entered by the handler.
    request.FileName.clear();
    qv::test::whenModalOpens([&](QWidget& modal) {
        auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromUtf8("Ηλεκτρικό 電気.lad"));  // typed: key clicks are ASCII only
        qv::test::pressReturnOrGiveUp(modal, *name);
    });
    const FileDialogResult typed = RunFileDialog(nullptr, request);
    EXPECT_EQ(typed.Cancel, 0);
    EXPECT_EQ(typed.RetPath, cyrillic.string() + "/");
    EXPECT_EQ(typed.RetName, "Ηλεκτρικό 電気.lad");
    // Checks the bytes against the disk itself, not just against the same literal.
    EXPECT_TRUE(std::filesystem::exists(typed.RetPath + typed.RetName));
}

// A dialog starts in its command's own folder; one without a folder of its
// own yet (or one an older settings file kept in the program's work folder,
// or one that is gone) starts beside the open document, else in the user's
// documents folder, else at home: never in the program's own work folder.
TEST(FileDialogStart, ACommandWithoutAFolderStartsBesideTheDocumentNeverInTheWorkFolder) {
    TempFolder root;
    const std::string work = (root.path() / "work").string() + "/";
    const std::string own = (root.path() / "drawings").string();
    const std::string document = (root.path() / "plant").string();
    const std::string home = (root.path() / "home").string();
    // "drawings/gone" is left out on purpose: its row needs a folder that does not exist.
    for (const std::string& made : {work + "Temp", own, document, home + "/Documents"})
        std::filesystem::create_directories(made);
    // The last two fallbacks are found through HOME. XDG_CONFIG_HOME is moved too, because Qt
    // reads the user's own setting for the documents folder from there, and it could point away
    // from "home/Documents".
    qv::test::ScopedEnv homeEnv("HOME", home);
    qv::test::ScopedEnv config("XDG_CONFIG_HOME", (root.path() / "config").string());
    struct Case {
        const char* what;
        // Listed in the order they are tried: the command's remembered folder, its default folder,
        // then the open document's. A start of work + "Temp" is passed over like the work folder
        // itself, so folders below it count as part of it, and a document lying there is skipped
        // too.
        std::string start, defaultFolder, documentFolder;
        std::string expected;
    } const cases[] = {
        {"its own folder", own, "", document, own},
        {"none yet, a document open", "", "", document, document},
        {"the work folder of an older settings file", work, "", document, document},
        {"inside the work folder", work + "Temp", "", document, document},
        {"its own folder gone", own + "/gone", "", document, document},
        {"a place of its own", "", own, document, own},
        {"no document file", "", "", "", home + "/Documents"},
        {"the document in the work folder", work, "", work, home + "/Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The document's folder is given as a function, not a text. This one refers to a row of
        // the local table, so it must be replaced before the test ends.
        SetFileDialogDocumentFolder([&c] { return c.documentFolder; });
        FileDialogRequest request;
        request.StartFolder = c.start;
        request.DefaultFolder = c.defaultFolder;
        request.ProgramFolder = work;
        EXPECT_EQ(FileDialogStartFolder(request), c.expected);
    }
    // The folder is empty, as this call requires of a directory; without it the search has to go
    // one step further, to home.
    std::filesystem::remove(home + "/Documents");
    // An empty function stands for no open document, and it also drops the one that refers to this
    // test's table.
    SetFileDialogDocumentFolder({});
    FileDialogRequest request;
    request.ProgramFolder = work;
    EXPECT_EQ(FileDialogStartFolder(request), home) << "no documents folder";
}

// A name typed in full is the file chosen, whatever the filter shows: with
// the bitmap filter chosen, a typed PNG file (a kind the picture loads)
// can be opened.
TEST_F(FileDialogWindow, ATypedNameOpensWhateverTheFilterShows) {
    qv::test::writeBytes(folder.file("pump.png"), "x");
    qv::test::writeBytes(folder.file("valve.bmp"), "x");
    for (const bool fullPath : {true, false}) {
        SCOPED_TRACE(fullPath ? "a full path" : "a name");
        bool openEnabled = false;
        QString filter;
        qv::test::whenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            filter = dialog->selectedNameFilter();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            QTest::qWait(200);  // the folder is read in the background
            QTest::keyClicks(name, QString::fromStdString(fullPath ? folder.file("pump.png").string() : "pump.png"));
            // Gives the dialog time to settle its Open button after the typing, before the
            // button's state is read.
            QTest::qWait(50);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            // Read before Return is pressed, since the button is gone with the dialog.
            openEnabled = buttons->button(QDialogButtonBox::Open)->isEnabled();
            dialog->resize(720, 460);
            if (!fullPath) qv::test::saveTestImage(dialog->grab().toImage());
            qv::test::pressReturnOrGiveUp(*dialog, *name);
        });
        FileDialogRequest request;
        request.Kind = 11;
        request.StartFolder = folder.path().string();
        const FileDialogResult result = RunFileDialog(nullptr, request);
        // Shows that the PNG file was outside the chosen filter; otherwise its opening would prove
        // nothing.
        EXPECT_TRUE(filter.startsWith(QStringLiteral("Bitmap Files"))) << filter.toStdString();
        EXPECT_TRUE(openEnabled);
        EXPECT_EQ(result.Cancel, 0);
        EXPECT_EQ(result.RetName, "pump.png");
        EXPECT_EQ(result.RetPath, folder.path().string() + "/");
    }
}

// A name typed into an open dialog that holds a symbolic link leading to no
// file (a loop of links, a link to a file that does not exist), by its name
// or in full, is taken, as a name on the command line is, for the command to
// tell what stands there; the dialog's own "File not found" is never shown.
TEST_F(FileDialogWindow, EveryOpenDialogTakesALinkThatLeadsToNoFile) {
    // The target comes first and the link second. Targets are relative to the link's own folder,
    // so the first two links lead to each other and the third into a folder that does not exist;
    // creating a link does not check its target.
    std::filesystem::create_symlink("loop2.lad", folder.file("loop.lad"));
    std::filesystem::create_symlink("loop.lad", folder.file("loop2.lad"));
    std::filesystem::create_symlink("nowhere/gone.lad", folder.file("gone.lad"));
    for (const FileDialogKindInfo& kind : FileDialogKinds()) {
        // Walking the program's own table covers a newly added open kind without a change here.
        // With the 13 open kinds listed above, two names and two ways of typing, 52 dialogs are
        // run.
        if (kind.Save) continue;
        for (const char* name : {"loop.lad", "gone.lad"}) {
            for (const bool fullPath : {false, true}) {
                SCOPED_TRACE(std::to_string(kind.Kind) + ", " + name + (fullPath ? " in full" : ""));
                bool otherBox = false;
                qv::test::whenModalOpens([&](QWidget& modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(&modal);
                    ASSERT_NE(dialog, nullptr);
                    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
                    ASSERT_NE(field, nullptr);
                    QTest::qWait(100);  // the folder is read in the background
                    QTest::keyClicks(field, QString::fromStdString(fullPath ? folder.file(name).string() : name));
                    // Set before the press, because a box opened by the press would hold the
                    // handler there. The dialog is the timer's context, so the shot is dropped if
                    // the dialog is destroyed first; otherwise it looks for another modal window
                    // on top.
                    QTimer::singleShot(500, &modal, [&] {
                        QWidget* other = QApplication::activeModalWidget();
                        otherBox = other && other != &modal;
                    });
                    qv::test::pressReturnOrGiveUp(*dialog, *field);
                });
                FileDialogRequest request;
                request.Kind = kind.Kind;
                request.StartFolder = folder.path().string();
                const FileDialogResult result = RunFileDialog(nullptr, request);
                EXPECT_FALSE(otherBox) << "the dialog's own box";
                EXPECT_EQ(result.Cancel, 0);
                EXPECT_EQ(result.RetName, name);
                EXPECT_EQ(result.RetPath, folder.path().string() + "/");
            }
        }
    }
}

// The file dialogs' state of a plain user whose settings folder lies in a
// folder of theirs that their group may write (~/.config at 0775, as a umask
// of 002 with a group of one's own makes) is kept in their settings folder;
// under one that all may write none is kept.
TEST(FileDialogState, APlainUsersStateIsKeptUnderTheirGroupWritableConfigFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a plain user";
    for (const mode_t mode : {mode_t{0775}, mode_t{0777}}) {
        // The mode is traced in decimal: 509 is 0775 and 511 is 0777.
        SCOPED_TRACE(mode);
        TempFolder top;
        const std::filesystem::path home = qv::test::makePlainUsersFolder(top.path(), "home");
        ASSERT_FALSE(home.empty());
        const std::filesystem::path config = home / ".config", settings = config / "Quellorvane";
        std::filesystem::create_directories(settings);
        // The settings folder is private to the user in both rounds, so the mode of the folder
        // above it is the one thing that differs.
        ASSERT_TRUE(qv::test::giveRights(settings, {qv::test::kPlainUser, qv::test::kPlainGroup, 0700}));
        ASSERT_TRUE(qv::test::giveRights(config, {qv::test::kPlainUser, qv::test::kPlainGroup, mode}));
        // The call is made under the plain user's rights, as root's would not show what such a
        // user gets. The answer comes back as a number, 1 when the state is kept in the settings
        // folder.
        const int kept = qv::test::runAsUser(qv::test::kPlainUser, qv::test::kPlainGroup, {qv::test::kPlainGroup}, [&] {
            return KeepFileDialogStateIn(settings) == settings / "QtProject.conf" ? 1 : 0;
        });
        // The two modes differ in the write bit for others: the group's bit is accepted, as the
        // group is the user's own, and the others' bit is refused.
        EXPECT_EQ(kept, mode == 0775 ? 1 : 0);
    }
}
