// Keys between a main window and a tool window it owns: a key both hold is
// the active tool window's, wherever its focus stands; a key only the main
// window holds still reaches it; a control that wants a key keeps it; and Qt
// never has to choose between two holders.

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
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/widgets/window_keys.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/support/ambiguous_key_log.h"

namespace {

using Acted = std::vector<std::string>;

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
        main().setCentralWidget(centre);
        main().resize(400, 300);
    }

    void buildTool() {
        tool = new QWidget(&main(), Qt::Tool);
        auto* layout = new QVBoxLayout(tool);
        auto* bar = new QMenuBar(tool);
        bar->setNativeMenuBar(false);
        layout->setMenuBar(bar);
        menuOf(bar, "&File", "tool File menu");
        QMenu* display = menuOf(bar, "&Display", "tool Display menu");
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
        cut = new QToolButton;
        cut->setCheckable(true);
        QObject::connect(cut, &QToolButton::clicked, [this] { acted.push_back("Cut button"); });
        auto* cutCaption = new QLabel("Cu&t");
        cutCaption->setBuddy(cut);
        for (QWidget* control : std::initializer_list<QWidget*>{list, scroll, text, cut, cutCaption})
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
    QComboBox* mainList = nullptr;
    QComboBox* list = nullptr;
    QScrollBar* scroll = nullptr;
    QLineEdit* text = nullptr;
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
