// The keys of the program's windows, made as the program makes them. Each
// key does one thing in each window: where the active window's menus or
// controls show the key, that window's command; elsewhere the main
// window's, where its keys reach the window (its tool windows).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/widgets/window_keys.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/tool_windows.h"
#include "app/symbols/window/symbol_library_window.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/printing/print_preview_window.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/ambiguous_key_log.h"
#include "tests/support/keyboard_focus.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::app::SymbolLibraryWindow;

QString keyName(const QKeySequence& key) { return key.toString(QKeySequence::PortableText); }

// Every item, menu title and button of a window records that a key reached
// it, in place of its command: the keys are tried without anything being
// opened, saved or run.
class StandIns : public QObject {
public:
    void take(QWidget& window) {
        for (QAction* action : window.findChildren<QAction*>()) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, action] { acted.push_back(action); });
        }
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            QObject::disconnect(menu, &QMenu::aboutToShow, nullptr, nullptr);
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { acted.push_back(menu->menuAction()); });
        }
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(button, &QAbstractButton::released, nullptr, nullptr);
            QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
            connect(button, &QAbstractButton::pressed, this, [this, button] { acted.push_back(button); });
        }
    }

    std::vector<QObject*> acted;
};

// The keys a window shows for its commands, read as a user reads them: its
// menus' items, the underlined letters of its menu titles, its buttons and
// the labels that name a control (which then acts). Hidden ones show none.
void addMenuKeys(QMenu& menu, std::map<QString, QObject*>& keys, int depth) {
    if (depth > 8) return;
    for (QAction* item : menu.actions()) {
        if (!item->isVisible()) continue;
        for (const QKeySequence& key : item->shortcuts()) keys.emplace(keyName(key), item);
        if (item->menu()) addMenuKeys(*item->menu(), keys, depth + 1);
    }
}

std::map<QString, QObject*> shownKeys(const QWidget& window) {
    std::map<QString, QObject*> keys;
    const auto mine = [&](const QWidget* w) { return w->isVisible() && w->window() == &window; };
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        if (!mine(bar)) continue;
        for (QAction* title : bar->actions()) {
            if (!title->isVisible()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(title->text());
            if (!letter.isEmpty()) keys.emplace(keyName(letter), title);
            if (title->menu()) addMenuKeys(*title->menu(), keys, 0);
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (mine(button) && !button->shortcut().isEmpty()) keys.emplace(keyName(button->shortcut()), button);
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QKeySequence letter = QKeySequence::mnemonic(label->text());
        if (mine(label) && label->buddy() && !letter.isEmpty()) keys.emplace(keyName(letter), label->buddy());
    }
    return keys;
}

// Whether a holder would carry its command out now: enabled, in menus that
// are enabled.
bool live(const QObject* holder) {
    if (const auto* widget = qobject_cast<const QWidget*>(holder)) return widget->isEnabled();
    const auto* action = qobject_cast<const QAction*>(holder);
    if (!action || !action->isEnabled()) return false;
    for (QObject* object : action->associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(object)) {
            if (live(menu->menuAction())) return true;
        } else if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            if (widget->isEnabled()) return true;
        }
    }
    return false;
}

// Whether the control with the focus takes the key for itself, as a text
// box takes Ctrl+C, before any window's shortcut.
bool controlTakes(QWidget* focus, const QKeyCombination key) {
    QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(focus, &override);
    return override.isAccepted();
}

void closePopups() {
    for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();
    QApplication::processEvents();
}

class WindowKeysProgram : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(6, 5));
        window().show();
    }

    SymbolLibraryWindow* showLibrary() {
        qv::app::CallHook(app->editingHooks.ShowSymbolLibraryWindow, true);
        QApplication::processEvents();
        return window().findChild<SymbolLibraryWindow*>();
    }

    // The library with every other tool window: the log, the volume, the
    // panel buttons and, with a drawing tool chosen, the options window with
    // its column of commands ("Cu&t" among them).
    SymbolLibraryWindow* showEveryToolWindow() {
        SymbolLibraryWindow* library = showLibrary();
        qv::app::ToolsMenuCommand(*app, 2);
        qv::app::ViewMenuCommand(*app, 2);
        qv::app::ViewMenuCommand(*app, 3);
        qv::app::DrawMenuCommand(*app, 0);
        qv::app::ShowDrawingOptionsCommand(*app);
        QApplication::processEvents();
        return library;
    }

    static QAction* item(QWidget& window, const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    // The diagram saved under a name and opened from it.
    std::filesystem::path namedDiagram() {
        const std::filesystem::path path = folder.file("named.lad");
        int32_t error = 0;
        SAVEDIAGRAM(&error, path.c_str(), "Named", "", "");
        EXPECT_EQ(error, 0);
        EXPECT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
        app->Redraw();
        return path;
    }

    // Every key a user may press in `window`, pressed where its focus
    // stands (to the control, and through the window as the window system
    // hands keys over): one thing at most acts, and it is the window's own
    // where its menus show the key, else the main window's where its keys
    // reach the window; what is live acts unless the control with the focus
    // takes the key for itself.
    void checkEveryKey(QWidget& window, QWidget& focus, const std::vector<QKeySequence>& keys, bool mainReaches) {
        for (const bool throughWindow : {false, true}) checkEveryKey(window, focus, keys, mainReaches, throughWindow);
    }

    void checkEveryKey(QWidget& window, QWidget& focus, const std::vector<QKeySequence>& keys, bool mainReaches,
                       bool throughWindow) {
        SCOPED_TRACE(window.objectName().toStdString() + (throughWindow ? " through the window" : ""));
        ASSERT_EQ(focus.window(), &window);
        StandIns standIns;
        standIns.take(window);
        standIns.take(this->window());
        const std::map<QString, QObject*> own = shownKeys(window);
        std::map<QString, QObject*> outer;
        if (mainReaches) outer = shownKeys(this->window());
        for (const QKeySequence& key : keys) {
            qv::test::giveKeyboardTo(focus);
            const QString name = keyName(key);
            const auto mine = own.find(name);
            const auto theirs = outer.find(name);
            QObject* expected = mine != own.end() ? mine->second : theirs != outer.end() ? theirs->second : nullptr;
            const bool taken = controlTakes(&focus, key[0]);
            standIns.acted.clear();
            if (throughWindow) QTest::keyClick(window.windowHandle(), key[0].key(), key[0].keyboardModifiers());
            else QTest::keyClick(&focus, key[0].key(), key[0].keyboardModifiers());
            closePopups();
            // A button's click shows before the next key may press it.
            if (!standIns.acted.empty() && qobject_cast<QAbstractButton*>(standIns.acted.front())) QTest::qWait(150);
            const std::vector<QObject*> acted = standIns.acted;
            EXPECT_LE(acted.size(), 1u) << name.toStdString();
            if (!acted.empty())
                EXPECT_EQ(acted.front(), expected) << name.toStdString() << " reached "
                                                   << acted.front()->objectName().toStdString();
            else
                EXPECT_TRUE(!expected || taken || !live(expected))
                    << name.toStdString() << " did nothing; shown by " << expected->objectName().toStdString();
        }
    }

    // The control a window gives the focus to; the window itself where it
    // has none, which then takes the keys.
    static QWidget& focusOf(QWidget& window) {
        if (window.focusWidget()) return *window.focusWidget();
        qv::test::giveKeyboardTo(window);
        return QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
                   ? *QApplication::focusWidget()
                   : window;
    }

    // The keys to try: every Ctrl and Alt letter, Delete with and without
    // Shift, and every key any item of the windows holds.
    static std::vector<QKeySequence> keySpace(std::initializer_list<QWidget*> windows) {
        std::map<QString, QKeySequence> keys;
        for (char c = 'A'; c <= 'Z'; ++c)
            for (const char* modifier : {"Ctrl+", "Alt+"}) {
                const QKeySequence key(QString::fromLatin1(modifier) + QChar(c));
                keys.emplace(keyName(key), key);
            }
        for (const char* key : {"Del", "Shift+Del"}) keys.emplace(QString::fromLatin1(key), QKeySequence(key));
        for (QWidget* window : windows)
            for (QAction* action : window->findChildren<QAction*>())
                for (const QKeySequence& key : action->shortcuts()) keys.emplace(keyName(key), key);
        std::vector<QKeySequence> all;
        for (const auto& [name, key] : keys) all.push_back(key);
        return all;
    }

    // Runs `check` on the modal window `open` shows, then closes it.
    static void onModal(const std::function<void()>& open, const std::function<void(QWidget&)>& check) {
        bool ran = false;
        QTimer look;
        look.setInterval(0);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible()) return;
            look.stop();
            ran = true;
            check(*dialog);
            closePopups();
            if (auto* modal = qobject_cast<QDialog*>(dialog); modal && modal->isVisible()) modal->reject();
        });
        look.start();
        open();
        look.stop();
        EXPECT_TRUE(ran);
    }
};

// The user changed a named diagram and picked a symbol: the library window
// is active. Its Display menu's keys choose its filters wherever its focus
// stands, and save nothing; in the main window Ctrl+S saves.
TEST_F(WindowKeysProgram, TheLibrarysKeysChooseItsFiltersAndCtrlSInTheMainWindowSaves) {
    const std::filesystem::path path = namedDiagram();
    placeWithMouse("NO Contact", 1, 1, 2);
    ASSERT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    const std::string before = qv::test::fileBytes(path);
    SymbolLibraryWindow* library = showLibrary();
    ASSERT_NE(library, nullptr);
    QWidget* cells = library->findChild<QWidget*>(QStringLiteral("Picture1(0)"));
    ASSERT_NE(cells, nullptr);
    QTest::mouseClick(cells, Qt::LeftButton, {}, library->CellCentre(2));
    ASSERT_TRUE(editor->armed()) << "the symbol is picked";
    qv::test::giveKeyboardTo(*library->findChild<QWidget*>(QStringLiteral("lstLibraries")));
    ASSERT_EQ(QApplication::activeWindow(), library);

    qv::test::AmbiguousKeyLog ambiguous;
    struct Filter {
        Qt::Key key;
        const char* item;
    };
    const Filter filters[] = {{Qt::Key_S, "mnuSwitchClass"},     {Qt::Key_L, "mnuIndicatorClass"},
                              {Qt::Key_U, "mnuCounterClass"},    {Qt::Key_P, "mnuPushbuttonClass"},
                              {Qt::Key_A, "mnuAllCategorized"},  {Qt::Key_C, "mnuContactClass"}};
    for (const char* control : {"lstLibraries", "VScroll1", "Picture1(0)", "ZoomPercentCombo", "ZoomWindowOut"}) {
        QWidget* target = library->findChild<QWidget*>(QString::fromLatin1(control));
        ASSERT_NE(target, nullptr) << control;
        qv::test::giveKeyboardTo(*target);
        // To the control as to the one with the focus, whether it can take
        // the focus or not; and, where it has it, through the window as the
        // window system hands a key over.
        const bool focused = QApplication::focusWidget() == target;
        for (const bool throughWindow : {false, focused}) {
            for (const Filter& filter : filters) {
                if (throughWindow) QTest::keyClick(library->windowHandle(), filter.key, Qt::ControlModifier);
                else QTest::keyClick(target, filter.key, Qt::ControlModifier);
                QApplication::processEvents();
                EXPECT_TRUE(item(*library, filter.item)->isChecked()) << control << " " << filter.item;
                for (const Filter& other : filters) {
                    if (&other == &filter) continue;
                    EXPECT_FALSE(item(*library, other.item)->isChecked()) << control << " " << other.item;
                }
            }
        }
    }
    EXPECT_EQ(qv::test::fileBytes(path), before) << "nothing saved from the library";
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    EXPECT_TRUE(host.messageBoxes().empty());

    // The same key in the main window saves the diagram.
    qv::test::giveKeyboardTo(*pane());
    ASSERT_EQ(QApplication::activeWindow(), &window());
    QTest::keyClick(window().windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_NE(qv::test::fileBytes(path), before);
    EXPECT_TRUE(item(*library, "mnuContactClass")->isChecked()) << "the library's filter stays";
    EXPECT_TRUE(ambiguous.lines().isEmpty()) << ambiguous.lines().join('\n').toStdString();
}

// A key the library holds no item for is the main window's from there: the
// Edit menu's keys work on the diagram, brought up to date as from the main
// window.
TEST_F(WindowKeysProgram, KeysTheLibraryDoesNotHoldReachTheMainWindow) {
    for (int32_t col : {2, 3}) {
        const qv::app::LibraryPick pick = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 1, col, 0, 1, &pick); }), 0);
    }
    ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
    SymbolLibraryWindow* library = showLibrary();
    ASSERT_NE(library, nullptr);
    qv::test::giveKeyboardTo(*library->findChild<QWidget*>(QStringLiteral("VScroll1")));
    ASSERT_EQ(QApplication::activeWindow(), library);
    qv::test::AmbiguousKeyLog ambiguous;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0) << "Ctrl+X cut the highlighted cells";
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    EXPECT_GT(app->interaction.ClipboardContent, 0);

    qv::test::giveKeyboardTo(*library->findChild<QWidget*>(QStringLiteral("VScroll1")));
    ASSERT_EQ(QApplication::activeWindow(), library);
    QTest::keyClick(library->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 2), 0) << "Ctrl+Z undid the cut";
    EXPECT_GT(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);
    EXPECT_TRUE(ambiguous.lines().isEmpty()) << ambiguous.lines().join('\n').toStdString();
}

// Delete and Escape, which the main window reads as typed, pressed in each
// of its tool windows where its focus stands (as a click on an empty part
// leaves it; in the library after a library was chosen from its list, in
// the options window after a size was): they delete and unselect the
// highlighted cells as in the main window. The volume window is a dialog
// that Escape closes: that Escape is its own.
TEST_F(WindowKeysProgram, DeleteAndEscapeInEachToolWindowActOnTheDiagram) {
    SymbolLibraryWindow* library = showEveryToolWindow();
    ASSERT_NE(library, nullptr);
    struct Case {
        const char* window;
        const char* control;  // null: where the window's focus stands
    };
    const Case cases[] = {
        {"frmSymbolLibrary", nullptr}, {"frmSymbolLibrary", "lstLibraries"}, {"frmLog", nullptr},
        {"frmPanelButtons", nullptr},  {"frmDrawingToolOptions", nullptr},   {"frmSoundEffectsVolume", nullptr},
    };
    const auto highlight = [&] {
        for (int32_t col : {2, 3}) {
            const qv::app::LibraryPick pick = standardPick("NO Contact");
            if (GETLADINDEXSYMBOLPTR(2, 1, col) == 0)
                qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 1, col, 0, 1, &pick); });
        }
        return qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false);
    };
    // Typed where the window system hands a key over, and let go.
    const auto type = [&](QWidget& window, Qt::Key key) {
        const QPointer<QWindow> handle = window.windowHandle();
        qv::test::typeKey(QTest::Press, handle.data(), key);
        qv::app::PollDiagramWindowsAt(*app, QPoint(), nullptr);
        // A window closed by the key takes its release with it.
        if (handle) qv::test::typeKey(QTest::Release, handle.data(), key);
        qv::app::PollDiagramWindowsAt(*app, QPoint(), nullptr);
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.window) + (c.control ? std::string(" ") + c.control : "");
        SCOPED_TRACE(name);
        const QPointer<QWidget> tool =
            library->objectName() == c.window ? library : qv::app::FindToolWindow(*app, c.window);
        ASSERT_NE(tool, nullptr);
        const bool dialog = qobject_cast<QDialog*>(tool.data()) != nullptr;
        qv::test::giveKeyboardTo(*pane());
        tool->show();
        QWidget* focus = c.control ? tool->findChild<QWidget*>(QString::fromLatin1(c.control)) : &focusOf(*tool);
        ASSERT_NE(focus, nullptr);
        qv::test::giveKeyboardTo(*focus);
        ASSERT_EQ(QApplication::activeWindow(), tool);

        ASSERT_TRUE(highlight());
        type(*tool, Qt::Key_Delete);
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0) << "Delete deleted the highlighted cells";
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 3), 0);

        ASSERT_TRUE(highlight());
        qv::test::giveKeyboardTo(*focus);
        type(*tool, Qt::Key_Escape);
        EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag != 0, dialog) << "Escape unselected";
        EXPECT_EQ(tool && tool->isVisible(), !dialog) << "Escape closed the dialog";
        qv::app::CallHook(app->editingHooks.UnselectAll);
    }
}

// Alt+F, held by the library's File menu and the main window's: in each
// window it opens that window's menu with its first item highlighted, as Qt
// opens a menu by its letter, so Return would carry the item out.
TEST_F(WindowKeysProgram, AltFOpensEachWindowsFileMenuReadyForReturn) {
    SymbolLibraryWindow* library = showLibrary();
    ASSERT_NE(library, nullptr);
    const struct {
        QWidget* focus;
        const char* menu;
        const char* first;
    } cases[] = {
        {library->findChild<QWidget*>(QStringLiteral("lstLibraries")), "mnuFile", "mnuFileNewSymbol"},
        {&focusOf(*library), "mnuFile", "mnuFileNewSymbol"},
        {pane(), "mnuFile", "mnuFileNew"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.focus, nullptr);
        qv::test::giveKeyboardTo(*c.focus);
        QTest::keyClick(c.focus->window()->windowHandle(), Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << c.focus->objectName().toStdString();
        ASSERT_NE(menu->parentWidget(), nullptr);
        EXPECT_EQ(menu->parentWidget()->window(), c.focus->window()) << "the menu of the window typed in";
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(c.menu));
        ASSERT_NE(menu->activeAction(), nullptr) << c.focus->objectName().toStdString();
        EXPECT_EQ(menu->activeAction()->objectName(), QString::fromLatin1(c.first));
        closePopups();
    }
}

// A menu of the main window opened by its letter, from the main window or
// from the library, and closed by Escape: its bar holds no key afterwards.
// A symbol picked in the library then stops placing at the first Escape,
// typed in either window, as it does where no menu was opened.
TEST_F(WindowKeysProgram, AfterAMenuOpenedByItsLetterClosedEscapeStopsPlacingInEitherWindow) {
    SymbolLibraryWindow* library = showLibrary();
    ASSERT_NE(library, nullptr);
    QWidget* cells = library->findChild<QWidget*>(QStringLiteral("Picture1(0)"));
    ASSERT_NE(cells, nullptr);
    // Pressed and let go between two ticks, as a quick key is: where it
    // reaches a pane, the pane runs the tick's keys at once.
    const auto escape = [&](QWidget& window) {
        qv::test::typeKey(QTest::Click, window.windowHandle(), Qt::Key_Escape);
        qv::app::PollDiagramWindowsAt(*app, QPoint(), nullptr);
    };
    for (const Qt::Key letter : {Qt::Key_O, Qt::Key_E, Qt::Key_H, Qt::Key_F})
        for (QWidget* from : {static_cast<QWidget*>(pane()), static_cast<QWidget*>(library)})
            for (QWidget* stopIn : {static_cast<QWidget*>(library), static_cast<QWidget*>(&window())}) {
                SCOPED_TRACE(QKeySequence(letter).toString().toStdString() + " from " +
                             from->objectName().toStdString() + ", Escape in " + stopIn->objectName().toStdString());
                qv::test::giveKeyboardTo(*pane());
                if (from == library) qv::test::giveKeyboardTo(*library);
                QTest::keyClick(from->window()->windowHandle(), letter, Qt::AltModifier);
                ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "a menu opened";
                qv::test::typeKey(QTest::Click, QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "Escape closed it";

                // The symbol picked: the library becomes the active window.
                qv::test::giveKeyboardTo(*library);
                QTest::mouseClick(cells, Qt::LeftButton, {}, library->CellCentre(2));
                ASSERT_TRUE(editor->armed()) << "the symbol is picked";
                EXPECT_EQ(qobject_cast<QMenuBar*>(window().focusWidget()), nullptr) << "the bar let go of the keys";
                if (stopIn == &window()) {
                    // Made active as a click on its status line does.
                    window().activateWindow();
                    QApplication::setActiveWindow(&window());
                    QApplication::processEvents();
                }
                escape(*stopIn);
                EXPECT_FALSE(editor->armed()) << "the first Escape stopped placing";
                if (editor->armed()) qv::app::CallHook(app->editingHooks.DisarmSymbol);
                for (QMenuBar* bar : window().findChildren<QMenuBar*>())
                    EXPECT_EQ(bar->activeAction(), nullptr) << "no title is left highlighted";
            }
}

// What a control for typing or choosing shows of itself: its text, its
// cursor and selection, its value, its current item, its list.
QString controlState(QWidget& control) {
    const QStringList parts = [&]() -> QStringList {
        if (auto* line = qobject_cast<QLineEdit*>(&control))
            return {line->text(), QString::number(line->cursorPosition()), line->selectedText()};
        if (auto* text = qobject_cast<QPlainTextEdit*>(&control))
            return {text->toPlainText(), QString::number(text->textCursor().position()),
                    QString::number(text->textCursor().anchor()), QString::number(text->overwriteMode())};
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) return {spin->text()};
        if (auto* combo = qobject_cast<QComboBox*>(&control))
            return {QString::number(combo->currentIndex()), QString::number(combo->view()->isVisible())};
        if (auto* view = qobject_cast<QAbstractItemView*>(&control))
            return {QString::number(view->currentIndex().row()), QString::number(view->verticalScrollBar()->value())};
        return {};
    }();
    return parts.join(QLatin1Char('|'));
}

// Every text box, spin box, list and combo box of every tool window, with
// the keys the main window reads: each press does one thing, the
// control's own where it types or chooses with the key, else it goes on to
// the main window as if typed there; never both.
TEST_F(WindowKeysProgram, EachKeyInAControlForTypingOrChoosingDoesOneThing) {
    SymbolLibraryWindow* library = showEveryToolWindow();
    ASSERT_NE(library, nullptr);
    // The Text tool, chosen again where a key the main window took ended
    // it: the options show their text box and font lists.
    const auto textTool = [&] {
        if (app->editing.CurrentDrawingTool.Type == 10) return;
        qv::app::DrawMenuCommand(*app, 7);
        qv::app::ShowDrawingOptionsCommand(*app);
        QApplication::processEvents();
    };
    textTool();
    int handedOn = 0;
    struct Recorder : QObject {
        int& count;
        explicit Recorder(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress) ++count;
            return false;
        }
    } recorder(handedOn);
    pane()->installEventFilter(&recorder);
    const QKeyCombination keys[] = {
        Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
        Qt::ShiftModifier | Qt::Key_Left, Qt::ShiftModifier | Qt::Key_Up, Qt::ControlModifier | Qt::Key_Right,
        Qt::ControlModifier | Qt::Key_Down, Qt::ControlModifier | Qt::Key_Tab, Qt::Key_PageUp, Qt::Key_PageDown,
        Qt::Key_Home, Qt::Key_End,
    };
    int controls = 0;
    for (QWidget* tool : QApplication::topLevelWidgets()) {
        if (!tool->isVisible() || !qv::app::WindowWhoseKeysReach(*tool)) continue;
        for (QWidget* control : tool->findChildren<QWidget*>()) {
            textTool();
            const bool forTyping = qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
                                   qobject_cast<QAbstractSpinBox*>(control);
            const bool forChoosing = qobject_cast<QComboBox*>(control) ||
                                     (qobject_cast<QAbstractItemView*>(control) &&
                                      !qobject_cast<QComboBox*>(control->parentWidget()));
            // A combo box's or spin box's own line is the box's.
            const bool inner = qobject_cast<QComboBox*>(control->parentWidget()) ||
                               qobject_cast<QAbstractSpinBox*>(control->parentWidget());
            if (!(forTyping || forChoosing) || inner || !control->isVisible() || !control->isEnabled() ||
                control->focusPolicy() == Qt::NoFocus)
                continue;
            ++controls;
            for (const QKeyCombination key : keys) {
                const std::string where = tool->objectName().toStdString() + " " +
                                          control->objectName().toStdString() + " " +
                                          QKeySequence(key).toString().toStdString();
                textTool();
                qv::test::giveKeyboardTo(*pane());
                qv::test::giveKeyboardTo(*control);
                if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
                    text->setPlainText(QStringLiteral("Pump text"));
                    text->moveCursor(QTextCursor::NextWord);
                }
                const QString before = controlState(*control);
                handedOn = 0;
                qv::test::typeKey(QTest::Press, tool->windowHandle(), key.key(), key.keyboardModifiers());
                const bool changed = controlState(*control) != before;
                qv::test::typeKey(QTest::Release, tool->windowHandle(), key.key(), key.keyboardModifiers());
                closePopups();
                EXPECT_FALSE(changed && handedOn > 0) << where << ": the control's and the main window's";
                EXPECT_LE(handedOn, 1) << where;
            }
        }
    }
    EXPECT_GE(controls, 6) << "the library's lists, the log's, the options' text box and font lists";
    pane()->removeEventFilter(&recorder);
    qv::app::CancelDrawingTool(*app, 0);
}

// Every window that has keys of its own, and the tool windows the main
// window's keys reach, each key tried: none is held twice within reach of
// a window. A key added later that clashes fails here.
TEST_F(WindowKeysProgram, NoKeyIsHeldTwiceWithinReachOfAWindow) {
    qv::test::AmbiguousKeyLog ambiguous;
    SymbolLibraryWindow* library = showEveryToolWindow();
    ASSERT_NE(library, nullptr);
    std::vector<QWidget*> tools = {library};
    for (const char* name : {"frmLog", "frmSoundEffectsVolume", "frmPanelButtons", "frmDrawingToolOptions"}) {
        QWidget* tool = qv::app::FindToolWindow(*app, name);
        ASSERT_NE(tool, nullptr) << name;
        ASSERT_TRUE(tool->isVisible()) << name;
        tools.push_back(tool);
    }
    const std::vector<QKeySequence> keys = keySpace({&window(), library});

    qv::test::giveKeyboardTo(*pane());
    checkEveryKey(window(), *pane(), keys, false);
    for (QWidget* tool : tools) checkEveryKey(*tool, focusOf(*tool), keys, true);

    // The windows that keep the main window's keys off while they are open.
    const std::string symbol = "NO Contact";
    onModal([&] { qv::app::CallHook(app->editingHooks.RunSymbolEditor, library, false, symbol, 0, 0); },
            [&](QWidget& symbolEditor) {
                checkEveryKey(symbolEditor, focusOf(symbolEditor), keySpace({&symbolEditor}), false);
            });
    {
        qv::app::PrintPreviewWindow preview(*app, &window());
        preview.setWindowModality(Qt::ApplicationModal);
        preview.show();
        checkEveryKey(preview, focusOf(preview), keySpace({&preview}), false);
        closePopups();
    }
    onModal([&] { qv::app::OptionsMenuCommand(*app, 2); },
            [&](QWidget& options) { checkEveryKey(options, focusOf(options), keySpace({&options}), false); });
    onModal([&] { qv::app::OptionsMenuCommand(*app, 1); },
            [&](QWidget& options) { checkEveryKey(options, focusOf(options), keySpace({&options}), false); });
    EXPECT_TRUE(ambiguous.lines().isEmpty()) << ambiguous.lines().join('\n').toStdString();
}

// The paint events each diagram pane receives.
class PanePaints : public QObject {
public:
    explicit PanePaints(std::vector<QWidget*> panes) : panes_(std::move(panes)), counts_(panes_.size(), 0) {
        for (QWidget* pane : panes_) pane->installEventFilter(this);
    }
    // Paints since the last call, pane by pane, once what was pending has
    // been drawn.
    std::vector<int> taken() {
        QApplication::processEvents();
        QTest::qWait(30);
        return std::exchange(counts_, std::vector<int>(panes_.size(), 0));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (size_t i = 0; i < panes_.size(); ++i)
                if (watched == panes_[i]) ++counts_[i];
        return false;
    }

private:
    std::vector<QWidget*> panes_;
    std::vector<int> counts_;
};

// A menu of the main window opened by its letter and closed again, by
// Escape, by Alt or by a click beside it, from either pane of the split screen or
// from a tool window: nothing on the panes changed, so neither is painted
// again, and the keys are back where they were.
TEST_F(WindowKeysProgram, AMenuOpenedByItsLetterAndClosedPaintsNoPane) {
    qv::app::ViewMenuCommand(*app, 0);
    app->Redraw();
    ASSERT_TRUE(pane(1)->isVisible()) << "the screen is split";
    SymbolLibraryWindow* library = showLibrary();
    ASSERT_NE(library, nullptr);
    QWidget* libraryList = library->findChild<QWidget*>(QStringLiteral("lstLibraries"));
    ASSERT_NE(libraryList, nullptr);
    const auto escape = [] {
        qv::test::typeKey(QTest::Click, QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
    };
    const auto alt = [] {
        qv::test::typeKey(QTest::Click, QApplication::activePopupWidget()->windowHandle(), Qt::Key_Alt);
    };
    // On the status line, outside the menu: the menu takes the click and closes.
    const auto clickBeside = [this] {
        QWidget* menu = QApplication::activePopupWidget();
        const QPoint status = window().mapToGlobal(QPoint(window().width() / 2, window().height() - 5));
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->mapFromGlobal(status));
    };
    const struct {
        const char* name;
        QWidget* keys;
        std::function<void()> close;
    } cases[] = {
        {"from the left pane, Escape", pane(0), escape},
        {"from the right pane, Escape", pane(1), escape},
        {"from the library, Escape", libraryList, escape},
        {"from the left pane, a click", pane(0), clickBeside},
        {"from the right pane, a click", pane(1), clickBeside},
        {"from the library, a click", libraryList, clickBeside},
        {"from the left pane, Alt", pane(0), alt},
        {"from the library, Alt", libraryList, alt},
    };
    PanePaints paints({pane(0), pane(1)});
    for (const auto& c : cases)
        for (const Qt::Key letter : {Qt::Key_O, Qt::Key_E, Qt::Key_F}) {
            SCOPED_TRACE(std::string(c.name) + ", " + QKeySequence(letter).toString().toStdString());
            qv::test::giveKeyboardTo(*pane());
            qv::test::giveKeyboardTo(*c.keys);
            paints.taken();
            QTest::keyClick(c.keys->window()->windowHandle(), letter, Qt::AltModifier);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "a menu opened";
            c.close();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed";
            EXPECT_EQ(paints.taken(), (std::vector<int>{0, 0})) << "neither pane painted again";
            EXPECT_EQ(QApplication::focusWidget(), c.keys) << "the keys are back";
        }
    // What the panes are asked to show is painted, and counted.
    pane(0)->update();
    pane(1)->update();
    EXPECT_EQ(paints.taken(), (std::vector<int>{1, 1}));
}

}  // namespace
