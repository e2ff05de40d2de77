/*
 * Drives the Edit menu's cut, copy, undo and save-as-template commands against a small diagram and
 * checks what they leave in the cells, on disk, in the message boxes and in the menu items. The
 * fixture places two contacts on rung 2, and a test highlights them before running a command by
 * number, through the opened menu or by key press. A hook that returns a prepared answer stands in
 * for the file dialog, and answers to message boxes are queued on the host before the command
 * runs. The written files are read back and compared at fixed byte positions.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/core/widgets/file_dialog_state.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/owners_folders.h"

namespace {

namespace mb = qv::mb;

// A file that cannot be opened gives an empty string, not an error, so the tests assert the size
// before they look at positions inside the result.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the two bytes out because position 73 or 233 need not be aligned for an int16_t. Nothing
// checks the range: the caller must know that at + 2 does not pass the end of the string.
int16_t int16At(const std::string& bytes, size_t at) {
    int16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

class CutAndTemplate : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so without this check
        // the lines below would run on a fixture that was not set up.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(6, 5));
        for (int32_t col : {2, 3}) {
            const qv::app::LibraryPick pick = standardPick("NO Contact");
            ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 1, col, 0, 1, &pick); }), 0);
        }
        // Only the path is formed here and no file is created, so a test can take the file's
        // absence as proof that no copy was written.
        clipboard = app->shell.WorkFolder / "COPYDATA.TMP";
    }

    // Covers rung 2, columns 2 to 3, the two cells filled in SetUp. A failed assertion leaves this
    // helper only; the calling test runs on.
    void selectContacts() { ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false)); }
    // Reads the toolbar button, not the menu item, so the answer does not depend on the menu
    // having been opened first.
    bool pasteEnabled() { return window().control(QStringLiteral("ribToolBar(11)"))->isEnabled(); }

    // Opens the Edit menu as a user does, which brings its items up to date.
    QMenu* openEditMenu() {
        // Returns nullptr when the menu is not found or does not show within two seconds. A caller
        // has to test the result before using it.
        QMenu* menu = window().findChild<QMenu*>(QStringLiteral("mnuEdit"));
        if (!menu) return nullptr;
        // The popup is put at the lower left corner of the menu's title, turned into screen
        // coordinates. popup() returns at once, unlike exec(), which is why the wait for
        // visibility follows.
        const QRect title = window().menuBar()->actionGeometry(menu->menuAction());
        menu->popup(window().menuBar()->mapToGlobal(title.bottomLeft()));
        if (!QTest::qWaitFor([&] { return menu->isVisible(); }, 2000)) return nullptr;
        QApplication::processEvents();
        return menu;
    }
    void chooseFromEditMenu(const char* item) {
        QMenu* menu = openEditMenu();
        ASSERT_NE(menu, nullptr);
        QAction* action = window().action(QString::fromLatin1(item));
        // Checked while the menu is open, since opening it refreshes the items. QAction::trigger()
        // does nothing on a disabled action, so without this line a disabled item would pass
        // unnoticed here.
        ASSERT_TRUE(action->isEnabled()) << item;
        // The menu is closed before the command is triggered, so that whatever the command opens
        // does not have to compete with a popup that holds the input.
        menu->close();
        action->trigger();
        QApplication::processEvents();
    }

    // The main window shown and active with the diagram holding the focus,
    // as after a click into it.
    bool focusDiagram() {
        window().resize(1280, 800);
        window().show();
        window().activateWindow();
        // Keyboard focus belongs to the active window, so setting it on the pane counts only once
        // activation has happened. A platform that does not activate the window makes this return
        // false, and the test stops at its assertion.
        if (!QTest::qWaitForWindowActive(&window())) return false;
        pane()->setFocus();
        QApplication::processEvents();
        return QApplication::focusWidget() == pane();
    }
    void pressOnDiagram(const QKeySequence& keys) {
        // Only the first combination of the sequence is sent. That is enough for keys such as
        // Ctrl+C, but a shortcut of two successive chords would be cut short.
        const QKeyCombination key = keys[0];
        QTest::keyClick(pane(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }

    std::filesystem::path clipboard;
};

// Takes the shortcut events of the items it watches, so that a key reaching
// an item is seen without the item's command running.
class ShortcutCatcher : public QObject {
public:
    // Object names in the order their shortcut events arrived, with repeats kept.
    QStringList reached;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
        reached << watched->objectName();
        // Returning true ends the event here, so the action is not triggered. Other event types
        // take the base class path and reach the watched object as usual.
        return true;
    }
};

TEST_F(CutAndTemplate, CutCopiesThenDeletesAndUndoBringsTheCellsBack) {
    EXPECT_FALSE(pasteEnabled()) << "nothing copied yet";
    const int32_t object = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, 3);
    SYMBOLDRAWEDIT box{};
    // Status 1 makes the box part of the selection, so the cut has a drawing object to take along
    // with the two contacts.
    box.Type = 3, box.Status = 1, box.X2 = 40, box.Y2 = 30;
    SETDRAWINGOBJECTSTRUCTURE(0, object, &box);
    selectContacts();

    // Command 2 is the cut; further down, command 0 undoes it.
    qv::app::EditMenuCommand(*app, 2);
    EXPECT_TRUE(host.messageBoxes().empty());
    // The value is 3 when the copy holds cells and a drawing object. The tests that copy the
    // contacts alone expect 2.
    EXPECT_EQ(app->interaction.ClipboardContent, 3);
    EXPECT_TRUE(pasteEnabled());
    const std::string file = readAll(clipboard);
    // A file saved with nothing selected is exactly 291 bytes long, as the template test shows, so
    // a longer one carries content. The check also keeps the reads at 73, 233 and 235 inside the
    // string.
    ASSERT_GT(file.size(), 291u);
    EXPECT_EQ(int16At(file, 73), 5);
    EXPECT_EQ(int16At(file, 233), 1);
    EXPECT_EQ(int16At(file, 235), 1);
    // A symbol pointer of 0 means that the cell is empty.
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0) << "the selected box went too";
    EXPECT_FALSE(window().control(QStringLiteral("ribToolBar(10)"))->isEnabled());

    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Cut"));

    qv::app::EditMenuCommand(*app, 0);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    // The box was the only object in list 0, so the upper index went from 1 to 0 with the cut and
    // returns to 1 here.
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 1);
    EXPECT_EQ(app->interaction.ClipboardContent, 3) << "undo leaves the clipboard alone";
}

TEST_F(CutAndTemplate, ACutWhoseCopyIsRefusedDeletesNothing) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, 4, 1, nullptr, 0, 1, &r, &c); }), 0);
    selectContacts();
    POWERPOINT point{};
    GETPOWERPOINTSTRUCTURE(1, &point);
    // Highlights point 1 of the set on top of the contacts and leaves the rest of the set alone. A
    // set highlighted in part is what makes the copy refuse, and the cut deletes only after its
    // copy has succeeded.
    SETLADINDEXHIGHLIGHT(point.Rung, point.Layer, point.Col, 1);

    qv::app::EditMenuCommand(*app, 2);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this compares the opening
    // sentence and leaves the rest of the message open.
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("One or more power point sets are only partially highlighted.", 0), 0u);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    EXPECT_EQ(app->interaction.ClipboardContent, 0);
    EXPECT_FALSE(pasteEnabled());
    EXPECT_FALSE(std::filesystem::exists(clipboard));
    EXPECT_FALSE(window().action(QStringLiteral("mnuEditUndo"))->isEnabled()) << "no snapshot for a refused cut";
}

TEST_F(CutAndTemplate, SaveAsTemplateWritesTheChosenFileWithItsDescription) {
    int32_t asked = -1;
    const std::string templates = (app->shell.WorkFolder / "templates").string();
    std::filesystem::create_directory(templates);
    // Takes the place of the file dialog and notes which kind was requested. asked starts at -1,
    // so a command that opens no dialog fails the comparison with 12.
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest& request) {
        asked = request.Kind;
        qv::app::FileDialogResult chosen;
        // Cancel has to be set to 0 for the answer to count as a choice. RetPath carries its
        // closing slash because the folder and the name are given separately.
        chosen.Cancel = 0, chosen.RetPath = templates + "/", chosen.RetName = "starter.tpl";
        chosen.RetDescription = "Motor starter";
        return chosen;
    };
    selectContacts();
    chooseFromEditMenu("mnuEditSaveTemplate");
    EXPECT_EQ(asked, 12);
    EXPECT_TRUE(host.messageBoxes().empty());
    const std::string file = readAll(templates + "/starter.tpl");
    ASSERT_GT(file.size(), 291u);
    // Text fields have a fixed width and are filled with spaces: 46 characters and 24 spaces make
    // the 70 of the title. In the same way the description's 13 characters and 37 spaces fill the
    // 50 bytes from 133.
    EXPECT_EQ(file.substr(0, 70), "The Quellorvane Template File, by BXR Software" + std::string(24, ' '));
    // This is the value that tells the two kinds of file apart: 7 in a template, 5 in the
    // clipboard file of the cut test.
    EXPECT_EQ(int16At(file, 73), 7);
    EXPECT_EQ(file.substr(133, 50), "Motor starter" + std::string(37, ' '));
    EXPECT_EQ(int16At(file, 233), 1);
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotTemplate].FileName, "starter.tpl");
    EXPECT_EQ(app->interaction.ClipboardContent, 0) << "a template is not the clipboard";
    EXPECT_FALSE(std::filesystem::exists(clipboard));

    // With nothing selected there is nothing to keep.
    qv::app::ClearAllSelections(*app);
    // Command 15 is the save as a template. The hook is still installed, so the same name is
    // chosen again.
    qv::app::EditMenuCommand(*app, 15);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "There is nothing to save in the template.");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    // The first save was longer than 291 bytes and this one is exactly that, the length of a file
    // without any cells.
    EXPECT_EQ(readAll(templates + "/starter.tpl").size(), 291u);
}

TEST_F(CutAndTemplate, ATemplateThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    // A bystander in the same folder. The dialog below answers with "blocked", so this file must
    // come through the failed save with its bytes unchanged.
    const std::filesystem::path target = app->shell.WorkFolder / "kept.tpl";
    { std::ofstream(target, std::ios::binary) << "older template"; }
    const std::filesystem::path blocked = app->shell.WorkFolder / "blocked";
    // A folder already holds the chosen name, so no file can be put there.
    std::filesystem::create_directory(blocked);
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest&) {
        qv::app::FileDialogResult chosen;
        chosen.Cancel = 0, chosen.RetPath = app->shell.WorkFolder.string() + "/", chosen.RetName = "blocked";
        chosen.RetDescription = "x";
        return chosen;
    };
    selectContacts();
    app->interaction.ClipboardContent = 2;
    qv::app::EditMenuCommand(*app, 15);
    // Two boxes in a fixed order: first the copy step reports its own failure, then the template
    // command reports that it has no file.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An unknown error has occured during the copy process. Unable to continue copying symbols.");
    EXPECT_EQ(host.messageBoxes()[1].text, "There was an error creating the temporary file for the template.");
    EXPECT_EQ(host.messageBoxes()[1].caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(host.messageBoxes()[1].style, mb::kOk | mb::kIconExclamation);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(readAll(target), "older template");
}

// Root's program saving a template into a user's folder where the user's
// link at the name chosen points to a file of root's: the link is told with
// its name and the offer of another name (Yes offers the dialog again), and
// root's file keeps its bytes, owner and mode.
TEST_F(CutAndTemplate, ATemplateNeverGoesThroughAUsersLinkToRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const qv::test::TempFolder top;
    const qv::test::UsersLinkToRootsFile planted = qv::test::plantUsersLinkToRootsFile(top.path(), "x.tpl");
    ASSERT_TRUE(planted.made());
    int dialogs = 0;
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest&) {
        qv::app::FileDialogResult chosen;
        // From the second call on, the untouched result goes back. It counts as a cancelled
        // dialog, so the exchange ends instead of going round again.
        if (++dialogs > 1) return chosen;
        chosen.Cancel = 0, chosen.RetPath = planted.link.parent_path().string() + "/", chosen.RetName = "x.tpl";
        return chosen;
    };
    selectContacts();
    // Queued before the command because the message box asks for its answer while the command is
    // still running.
    host.answerNext(mb::kIdYes);
    qv::app::EditMenuCommand(*app, 15);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::test::refusedLinkOffer(planted.link));
    EXPECT_EQ(dialogs, 2) << "another name offered";
    EXPECT_EQ(qv::test::stateOf(planted.owners.roots), planted.roots);
    // is_symlink looks at the link itself, so this fails if the save had replaced the link with an
    // ordinary file.
    EXPECT_TRUE(std::filesystem::is_symlink(planted.link));
}

TEST_F(CutAndTemplate, TheEditMenuOffersPasteAfterACopy) {
    window().resize(1280, 800);
    window().show();
    QApplication::processEvents();
    selectContacts();
    QMenu* menu = openEditMenu();
    ASSERT_NE(menu, nullptr);
    // Shows that Paste starts out disabled, so the enabled item found later is owed to the copy.
    EXPECT_FALSE(window().action(QStringLiteral("mnuEditPaste"))->isEnabled());
    menu->close();
    chooseFromEditMenu("mnuEditCopy");
    EXPECT_EQ(app->interaction.ClipboardContent, 2);
    // The items are brought up to date on opening, so the menu has to be opened again to see the
    // effect of the copy.
    menu = openEditMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(window().action(QStringLiteral("mnuEditPaste"))->isEnabled());
    // Cut is still on offer because copying leaves the contacts selected.
    EXPECT_TRUE(window().action(QStringLiteral("mnuEditCut"))->isEnabled());
    EXPECT_TRUE(pasteEnabled());
    qv::test::saveWindowShot(*menu, "EditMenu_paste_after_copy");
    menu->close();
    QApplication::processEvents();
}

TEST_F(CutAndTemplate, AFileThatCannotBeOpenedAsksRetryOrCancel) {
    // The folder is deliberately not created, so opening a file inside it fails each time it is
    // tried.
    const std::string missing = (app->shell.WorkFolder / "no such folder").string();
    app->editingHooks.ChooseFile = [&](QWidget*, const qv::app::FileDialogRequest&) {
        qv::app::FileDialogResult chosen;
        chosen.Cancel = 0, chosen.RetPath = missing + "/", chosen.RetName = "a.tpl";
        return chosen;
    };
    selectContacts();
    // The answers are used in order. Retry tries the same path again and brings the same question;
    // Cancel gives up, and the template command then adds its own message, which makes three
    // boxes.
    host.answerNext(mb::kIdRetry);
    host.answerNext(mb::kIdCancel);
    qv::app::EditMenuCommand(*app, 15);
    ASSERT_EQ(host.messageBoxes().size(), 3u);
    for (int i : {0, 1}) {
        EXPECT_EQ(host.messageBoxes()[static_cast<size_t>(i)].text,
                  "A file needed for the copy process is currently in use by another user or is locked.");
        EXPECT_EQ(host.messageBoxes()[static_cast<size_t>(i)].style, mb::kRetryCancel | mb::kIconExclamation);
        EXPECT_EQ(host.messageBoxes()[static_cast<size_t>(i)].caption, "The Quellorvane 8.0");
    }
    EXPECT_EQ(host.messageBoxes()[2].text, "There was an error creating the temporary file for the template.");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CutAndTemplate, CopyCutAndUndoWorkFromTheKeyboard) {
    ASSERT_TRUE(focusDiagram());
    selectContacts();
    pressOnDiagram(QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(app->interaction.ClipboardContent, 2) << "Ctrl+C copied the highlighted contacts";
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);

    // No new selection is made: the highlight used by Ctrl+C is still there for the cut.
    pressOnDiagram(QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), QStringLiteral("&Undo Cut"));

    pressOnDiagram(QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
}

TEST_F(CutAndTemplate, EveryMenuShortcutReachesItsItemFromTheDiagram) {
    ASSERT_TRUE(focusDiagram());
    qv::app::EditMenuCommand(*app, 3);  // something to paste
    selectContacts();
    QList<QAction*> items;
    // Keeps the actions whose parent is a menu directly on the menu bar, so entries of nested
    // submenus are left out, as are items without a shortcut.
    for (QAction* item : window().findChildren<QAction*>())
        if (item->parent() && item->parent()->parent() == window().menuBar() && !item->shortcut().isEmpty())
            items << item;
    // Guards the loops below, which would pass without checking anything if the filter matched no
    // items.
    ASSERT_GE(items.size(), 11);
    // Every key first: opening a menu would bring its enabling up to date.
    ShortcutCatcher catcher;
    for (QAction* item : items) {
        // Only the item under test is watched. If its key went to a different item, the expected
        // name would be missing from the list.
        item->installEventFilter(&catcher);
        pressOnDiagram(item->shortcut());
        item->removeEventFilter(&catcher);
    }
    // Whatever a menu offers when opened, its key reached.
    QMenu* edit = openEditMenu();
    ASSERT_NE(edit, nullptr);
    for (QAction* item : items) {
        SCOPED_TRACE(item->objectName().toStdString() + " " + item->shortcut().toString().toStdString());
        // Works in both directions: an enabled item must have received its key, and a disabled one
        // must not have.
        EXPECT_EQ(catcher.reached.contains(item->objectName()), item->isEnabled());
    }
    // Named separately because the comparison above also holds for an item that is disabled and
    // was not reached. These three must really have received their keys.
    EXPECT_TRUE(catcher.reached.contains(QStringLiteral("mnuEditCopy")));
    EXPECT_TRUE(catcher.reached.contains(QStringLiteral("mnuEditCut")));
    EXPECT_TRUE(catcher.reached.contains(QStringLiteral("mnuEditDelete")));
    edit->close();
    QApplication::processEvents();
}

}  // namespace
