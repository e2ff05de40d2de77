// Keys between a main window and a tool window it owns: a key both hold is
// the active tool window's, wherever its focus stands; a key only the main
// window holds still reaches it, as does a key it reads as typed (Delete,
// the arrows) that nothing in the tool window takes; a control that wants a
// key keeps it; and Qt never has to choose between two holders.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/widgets/window_keys.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/support/ambiguous_key_log.h"
#include "tests/support/window_system_keys.h"

namespace {

using Acted = std::vector<std::string>;

// A control that takes every key typed on it, as the program's diagram
// panes read theirs, and tells which came.
class KeyTaker : public QWidget {
public:
    explicit KeyTaker(Acted& acted) : acted_(acted) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override { note("press ", *event); }
    void keyReleaseEvent(QKeyEvent* event) override { note("release ", *event); }

private:
    void note(const char* what, const QKeyEvent& key) {
        acted_.push_back(what + QKeySequence(key.keyCombination()).toString().toStdString());
    }

    Acted& acted_;
};

// A main window with menu keys, and a tool window of it whose menus show
// some of the same keys, as the program's library window does.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::test::ensureWidgetApplication();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "a plain GUI application is already running";
        mainWindow = std::make_unique<QMainWindow>();
        buildMain();
        buildTool();
        qv::app::KeepEachKeyToItsWindow(main());
        main().show();
        tool->show();
    }

    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        mainWindow.reset();
    }

    QMainWindow& main() { return *mainWindow; }

    QAction* item(QMenu* menu, const QString& name, const char* key,
                  Qt::ShortcutContext context = Qt::WindowShortcut) {
        QAction* action = menu->addAction(name);
        action->setShortcut(QKeySequence(QString::fromLatin1(key)));
        action->setShortcutContext(context);
        QObject::connect(action, &QAction::triggered, [this, name] { acted.push_back(name.toStdString()); });
        return action;
    }

    QMenu* menuOf(QMenuBar* bar, const QString& title, const QString& name) {
        QMenu* menu = bar->addMenu(title);
        QObject::connect(menu, &QMenu::aboutToShow, [this, name] { acted.push_back(name.toStdString()); });
        return menu;
    }

    void buildMain() {
        QMenu* file = menuOf(main().menuBar(), "&File", "main File menu");
        open = item(file, "Open", "Ctrl+L");
        item(file, "Save As", "Ctrl+A");
        item(file, "Save", "Ctrl+S");
        QMenu* edit = menuOf(main().menuBar(), "&Edit", "main Edit menu");
        item(edit, "Undo", "Ctrl+Z");
        item(edit, "Copy", "Ctrl+C");
        menuOf(main().menuBar(), "&Tools", "main Tools menu")->addAction("Log");
        auto* centre = new QWidget;
        mainList = new QComboBox(centre);
        mainList->addItems({"one", "two"});
        pane = new KeyTaker(acted);
        pane->setParent(centre);
        pane->setGeometry(0, 40, 200, 100);
        main().setCentralWidget(centre);
        main().resize(400, 300);
    }

    void buildTool() {
        tool = new QWidget(&main(), Qt::Tool);
        auto* layout = new QVBoxLayout(tool);
        menus = new QMenuBar(tool);
        menus->setNativeMenuBar(false);
        layout->setMenuBar(menus);
        item(menuOf(menus, "&File", "tool File menu"), "New Symbol", "");
        QMenu* display = menuOf(menus, "&Display", "tool Display menu");
        // Keys of the window and its controls, as the library's are.
        for (QAction* action : {item(display, "All", "Ctrl+A", Qt::WidgetWithChildrenShortcut),
                                item(display, "Switches", "Ctrl+S", Qt::WidgetWithChildrenShortcut)})
            tool->addAction(action);
        item(display, "Lights", "Ctrl+L");
        item(display, "Contacts", "Ctrl+C")->setEnabled(false);
        list = new QComboBox;
        list->addItems({"a", "b"});
        scroll = new QScrollBar(Qt::Vertical);
        scroll->setFocusPolicy(Qt::StrongFocus);
        text = new QLineEdit("typed");
        spin = new QSpinBox;
        spin->setRange(0, 10);
        cut = new QToolButton;
        cut->setCheckable(true);
        QObject::connect(cut, &QToolButton::clicked, [this] { acted.push_back("Cut button"); });
        auto* cutCaption = new QLabel("Cu&t");
        cutCaption->setBuddy(cut);
        for (QWidget* control : std::initializer_list<QWidget*>{list, scroll, text, spin, cut, cutCaption})
            layout->addWidget(control);
    }

    // The window made active with the focus on `control`.
    void focusOn(QWidget* control) {
        QWidget* window = control->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        control->setFocus();
        QApplication::processEvents();
    }

    // What a key pressed where the focus stands carried out: sent to the
    // control with the focus, or through its window as the window system
    // hands a key over (to the window first, then to the control).
    Acted press(const char* key, bool throughWindow) {
        acted.clear();
        const QKeyCombination combination = QKeySequence(QString::fromLatin1(key))[0];
        QWidget* focus = QApplication::focusWidget();
        if (throughWindow)
            QTest::keyClick(focus->window()->windowHandle(), combination.key(), combination.keyboardModifiers());
        else
            QTest::keyClick(focus, combination.key(), combination.keyboardModifiers());
        // A button's click comes once its press has shown.
        QTest::qWait(QString::fromLatin1(key).startsWith("Alt") ? 150 : 0);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
        return acted;
    }

    std::unique_ptr<QMainWindow> mainWindow;
    QAction* open = nullptr;
    QWidget* tool = nullptr;
    QMenuBar* menus = nullptr;
    QComboBox* mainList = nullptr;
    KeyTaker* pane = nullptr;
    QComboBox* list = nullptr;
    QScrollBar* scroll = nullptr;
    QLineEdit* text = nullptr;
    QSpinBox* spin = nullptr;
    QToolButton* cut = nullptr;
    Acted acted;
};

TEST_F(WindowKeysTest, AKeyBothHoldIsTheToolWindowsWhereverItsFocusStands) {
    qv::test::AmbiguousKeyLog ambiguous;
    for (QWidget* control : std::initializer_list<QWidget*>{list, scroll, text, cut}) {
        focusOn(control);
        ASSERT_EQ(QApplication::activeWindow(), tool);
        const char* name = control->metaObject()->className();
        // Pressed twice each way: Qt takes turns between holders it must
        // choose from.
        for (const bool throughWindow : {false, true, false, true}) {
            EXPECT_EQ(press("Ctrl+S", throughWindow), Acted{"Switches"}) << name << throughWindow;
            EXPECT_EQ(press("Ctrl+L", throughWindow), Acted{"Lights"}) << name << throughWindow;
            EXPECT_EQ(press("Alt+F", throughWindow), Acted{"tool File menu"}) << name << throughWindow;
        }
    }
    EXPECT_TRUE(ambiguous.lines().isEmpty()) << ambiguous.lines().join('\n').toStdString();
}

TEST_F(WindowKeysTest, EveryOtherKeyGoesAsQtGivesIt) {
    qv::test::AmbiguousKeyLog ambiguous;
    struct Case {
        QWidget* focus;
        const char* key;
        Acted expected;
    };
    const Case cases[] = {
        // Only the main window holds them: they reach its tool window.
        {list, "Ctrl+Z", {"Undo"}},
        {scroll, "Alt+E", {"main Edit menu"}},
        // The tool window's greyed item keeps its key from the main window.
        {list, "Ctrl+C", {}},
        // A control's underlined letter is the window's too.
        {list, "Alt+T", {"Cut button"}},
        // A text box keeps its own keys, as it would from any shortcut.
        {text, "Ctrl+A", {}},
        // In the main window, its own keys.
        {mainList, "Ctrl+S", {"Save"}},
        {mainList, "Ctrl+A", {"Save As"}},
        {mainList, "Ctrl+L", {"Open"}},
        {mainList, "Alt+F", {"main File menu"}},
        {mainList, "Alt+T", {"main Tools menu"}},
    };
    for (const Case& c : cases) {
        focusOn(c.focus);
        for (const bool throughWindow : {false, true, false, true})
            EXPECT_EQ(press(c.key, throughWindow), c.expected)
                << c.key << " in " << c.focus->metaObject()->className() << throughWindow;
    }
    EXPECT_EQ(text->selectedText(), QStringLiteral("typed")) << "Ctrl+A selected the text";
    EXPECT_TRUE(ambiguous.lines().isEmpty()) << ambiguous.lines().join('\n').toStdString();
}

// A key the main window reads as typed, pressed in a tool window: kept by
// the control with the focus where it uses the key (a text box its Delete,
// a list or a spin box its arrows, a button the arrows that move the focus)
// or by the window itself (a dialog's Escape and Return); else the main
// window's, typed where its focus stands, its release too, and nothing
// changes in the tool window.
TEST_F(WindowKeysTest, AKeyNothingInAToolWindowTakesIsTheMainWindowsAsIfTypedThere) {
    // A tool window with no control to take the focus (the library's cells
    // are drawn), and one that is a dialog.
    auto* cells = new QWidget(&main(), Qt::Tool);
    new QLabel("cells", cells);
    auto* dialog = new QDialog(&main(), Qt::Tool);
    text->setCursorPosition(2);
    list->addItem("c");
    list->setCurrentIndex(1);
    scroll->setRange(0, 100);
    scroll->setValue(50);
    spin->setValue(5);
    const auto toolState = [&] {
        return QStringList{text->text(), QString::number(text->cursorPosition()), text->selectedText(),
                           QString::number(list->currentIndex()), QString::number(scroll->value()),
                           QString::number(spin->value()), QString::number(dialog->isVisible()),
                           QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                       : "no focus"}
            .join('|')
            .toStdString();
    };
    const char* keys[] = {"Del",  "Ins", "Left", "Right",  "Up",          "Down",    "PgUp", "PgDown",
                          "Home", "End", "Esc",  "F11",    "Shift+Right", "Ctrl+Tab", "Return"};
    const struct {
        QWidget* window;
        QWidget* focus;  // null: the window itself
        std::set<std::string> kept;
    } cases[] = {
        {cells, nullptr, {}},
        {tool, text, {"Del", "Left", "Right", "Home", "End", "Shift+Right"}},
        // Delete is no letter to look an item up by.
        {tool, list, {"Up", "Down", "PgUp", "PgDown", "Home", "End"}},
        {tool, scroll, {"Left", "Right", "Up", "Down", "PgUp", "PgDown", "Home", "End", "Shift+Right"}},
        {tool, spin, {"Del", "Left", "Right", "Up", "Down", "PgUp", "PgDown", "Home", "End", "Shift+Right"}},
        {tool, cut, {"Left", "Right", "Up", "Down", "Shift+Right"}},
        {dialog, nullptr, {"Esc", "Return"}},
    };
    for (const auto& c : cases) {
        for (const char* name : keys) {
            for (const bool throughWindow : {false, true}) {
                const QKeyCombination key = QKeySequence(QString::fromLatin1(name))[0];
                c.window->show();
                focusOn(pane);
                focusOn(c.focus ? c.focus : c.window);
                ASSERT_EQ(QApplication::activeWindow(), c.window);
                QWidget* receiver = c.focus ? c.focus : c.window;
                const std::string before = toolState();
                acted.clear();
                if (throughWindow)
                    qv::test::typeKey(QTest::Click, c.window->windowHandle(), key.key(), key.keyboardModifiers());
                else qv::test::typeKey(QTest::Click, receiver, key.key(), key.keyboardModifiers());
                QApplication::processEvents();
                const std::string where = std::string(name) + " in " + receiver->metaObject()->className() +
                                          (throughWindow ? " through the window" : "");
                if (c.kept.count(name)) {
                    EXPECT_EQ(acted, Acted{}) << where;
                } else {
                    const std::string typed = QKeySequence(key).toString().toStdString();
                    EXPECT_EQ(acted, (Acted{"press " + typed, "release " + typed})) << where;
                    EXPECT_EQ(toolState(), before) << where;
                }
            }
        }
    }
}

// A tool window with no control to take the focus (as the library with
// its drawn cells): its menu opened by its letter and closed by Escape
// leaves its bar holding nothing; the next Delete and Escape are the main
// window's again, each once.
TEST_F(WindowKeysTest, AfterAToolWindowsMenuClosedItsUnheldKeysGoOnToTheMainWindow) {
    QWidget cells(&main(), Qt::Tool);
    auto* layout = new QVBoxLayout(&cells);
    auto* bar = new QMenuBar(&cells);
    bar->setNativeMenuBar(false);
    layout->setMenuBar(bar);
    item(menuOf(bar, "&File", "cells File menu"), "New Symbol", "");
    layout->addWidget(new QLabel("cells"));
    cells.show();
    focusOn(pane);
    // Made active as a click on its drawn cells does: no control has the
    // focus, and the keys come to the window.
    cells.activateWindow();
    QApplication::setActiveWindow(&cells);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &cells);
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    acted.clear();
    QTest::keyClick(cells.windowHandle(), Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    qv::test::typeKey(QTest::Click, cells.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(acted, Acted{"cells File menu"}) << "the Escape closed the menu";
    EXPECT_EQ(bar->activeAction(), nullptr) << "and left its bar";
    EXPECT_FALSE(bar->hasFocus());
    acted.clear();
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Escape}) qv::test::typeKey(QTest::Click, cells.windowHandle(), key);
    EXPECT_EQ(acted, (Acted{"press Del", "release Del", "press Esc", "release Esc"}));
}

// A menu bar that holds the focus with no title in use (Qt leaves one so
// where its window was not active as its walk ended) holds no key: each
// goes where the bar gives the focus back, to the control that had it
// before, as typed there: the text box its Delete and Left, the main
// window what the text box does not take.
TEST_F(WindowKeysTest, AMenuBarWithNoMenuOpenHoldsNoKey) {
    for (QMenuBar* bar : {menus, main().findChild<QMenuBar*>()}) {
        ASSERT_NE(bar, nullptr);
        QLineEdit* control = bar == menus ? text : nullptr;
        focusOn(pane);
        if (control) focusOn(control);
        text->setText(QStringLiteral("typed"));
        text->setCursorPosition(2);
        const struct {
            Qt::Key key;
            Acted mainSees;
            const char* textAfter;
            int cursorAfter;
        } rows[] = {
            {Qt::Key_Delete, {"press Del", "release Del"}, "tyed", 2},
            {Qt::Key_Left, {"press Left", "release Left"}, "tyed", 1},
            {Qt::Key_Escape, {"press Esc", "release Esc"}, "tyed", 1},
        };
        for (const auto& row : rows) {
            const std::string where = QKeySequence(row.key).toString().toStdString() +
                                      (control ? " in the tool window" : " in the main window");
            bar->setFocus(Qt::MenuBarFocusReason);
            ASSERT_TRUE(bar->hasFocus());
            acted.clear();
            qv::test::typeKey(QTest::Click, bar->window()->windowHandle(), row.key);
            QApplication::processEvents();
            EXPECT_FALSE(bar->hasFocus()) << where;
            if (control) {
                EXPECT_EQ(QApplication::focusWidget(), control) << where;
                EXPECT_EQ(text->text().toStdString(), row.textAfter) << where;
                EXPECT_EQ(text->cursorPosition(), row.cursorAfter) << where;
                // The text box keeps its Delete and Left.
                if (row.key != Qt::Key_Escape) EXPECT_EQ(acted, Acted{}) << where;
                else EXPECT_EQ(acted, row.mainSees) << where;
            } else {
                EXPECT_EQ(QApplication::focusWidget(), pane) << where;
                EXPECT_EQ(acted, row.mainSees) << where;
            }
        }
    }
}

// A modal tool window keeps every key from the main window.
TEST_F(WindowKeysTest, NoKeyPassesAModalToolWindow) {
    QDialog modal(&main(), Qt::Tool);
    modal.setWindowModality(Qt::ApplicationModal);
    focusOn(pane);
    modal.show();
    focusOn(&modal);
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Left, Qt::Key_F11}) {
        acted.clear();
        QTest::keyClick(modal.windowHandle(), key);
        QTest::keyClick(&modal, key);
        EXPECT_EQ(acted, Acted{}) << QKeySequence(key).toString().toStdString();
    }
}

// A menu title's letter that both windows hold opens the tool window's
// menu as Qt opens the main window's by it: with its first item
// highlighted, which Return then carries out.
TEST_F(WindowKeysTest, AMenuOpenedByItsLetterIsReadyForReturnInEitherWindow) {
    const struct {
        QWidget* focus;
        Acted expected;
    } cases[] = {
        {list, {"tool File menu", "New Symbol"}},
        {text, {"tool File menu", "New Symbol"}},
        {mainList, {"main File menu", "Open"}},
    };
    for (const auto& c : cases) {
        for (const bool throughWindow : {false, true}) {
            focusOn(c.focus);
            acted.clear();
            if (throughWindow) QTest::keyClick(c.focus->window()->windowHandle(), Qt::Key_F, Qt::AltModifier);
            else QTest::keyClick(c.focus, Qt::Key_F, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << c.expected.front();
            EXPECT_NE(menu->activeAction(), nullptr) << c.expected.front();
            QTest::keyClick(menu, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(acted, c.expected) << throughWindow;
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    }
}

TEST_F(WindowKeysTest, TheKeysOfAToolWindowsOwnerReachItAlone) {
    QDialog dialog(&main());
    QWidget loose(nullptr, Qt::Tool);
    EXPECT_EQ(qv::app::WindowWhoseKeysReach(*tool), &main());
    EXPECT_EQ(qv::app::WindowWhoseKeysReach(main()), nullptr);
    EXPECT_EQ(qv::app::WindowWhoseKeysReach(dialog), nullptr);
    EXPECT_EQ(qv::app::WindowWhoseKeysReach(loose), nullptr);
    EXPECT_EQ(qv::app::WindowWhoseKeysReach(*list), nullptr) << "a control is no window";
}

// What each window holds, as its menus and controls show it: a greyed item
// holds its key disabled, a hidden one none; the tool window's control keys
// are its own only while its focus is inside it.
TEST_F(WindowKeysTest, TheKeysAWindowHolds) {
    const auto keysOf = [](const QWidget& window, const QWidget* focus) {
        std::map<QString, bool> keys;
        for (const qv::app::KeyHolder& held : qv::app::KeysHeldBy(window, focus))
            keys[held.key.toString()] = held.enabled;
        return keys;
    };
    const std::map<QString, bool> tools = {{"Ctrl+A", true}, {"Ctrl+S", true}, {"Ctrl+L", true},
                                           {"Ctrl+C", false}, {"Alt+F", true}, {"Alt+D", true},
                                           {"Alt+T", true}};
    EXPECT_EQ(keysOf(*tool, list), tools);
    std::map<QString, bool> unfocused = tools;
    unfocused.erase("Ctrl+A");
    unfocused.erase("Ctrl+S");
    EXPECT_EQ(keysOf(*tool, mainList), unfocused);
    open->setVisible(false);
    const std::map<QString, bool> mains = {{"Ctrl+A", true}, {"Ctrl+S", true}, {"Ctrl+Z", true},
                                           {"Ctrl+C", true}, {"Alt+F", true}, {"Alt+E", true},
                                           {"Alt+T", true}};
    EXPECT_EQ(keysOf(main(), mainList), mains) << "Open hidden";
}

}  // namespace
