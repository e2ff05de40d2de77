// The focus coming into a list chooses nothing: in every window of the
// started program whose list's choice writes into a box or sets its
// buttons, the focus brought by Tab, by Shift+Tab or by the window's
// opening leaves the box, the buttons and the list's choice as they were;
// the user's first key then chooses, and the window follows.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/file_dialog.h"
#include "app/sound_setup/sound_effect_select_dialog.h"
#include "app/sound_setup/sound_effects_setup_dialog.h"
#include "app/sound_setup/sound_library_browser.h"
#include "app/symbol_editor/save_as_dialog.h"
#include "app/symbols/window/class_types_dialog.h"
#include "engine/rungcore.h"
#include "sound/rungcorese.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/sound_setup/sound_setup_fixture.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_support.h"

namespace {

using namespace qv::test;

// A window up with its list, and how the test reads them.
struct Shown {
    QWidget* list = nullptr;
    // Where the focus stands before it moves into the list (Tab, Shift+Tab).
    QWidget* beside = nullptr;
    // The row the list shows chosen, -1 for none.
    std::function<int()> chosen;
    // What the window shows of the choice: the box's text, its buttons.
    std::function<std::string()> box;
};

enum class Into { Tab, ShiftTab, Opening };

class ListFocus;

struct Case {
    const char* what;
    // Opens the window and calls `check` while it is up.
    std::function<void(ListFocus&, const std::function<void(Shown&)>& check)> open;
    Into into;
    int chosenBefore;
    std::string boxBefore;
    Qt::Key key;
    int chosenAfter;
    std::string boxAfter;
};

std::string onOff(const char* name, const QWidget* button) {
    return std::string(name) + (button->isEnabled() ? " on" : " off");
}

int currentRow(const QWidget* list) {
    return static_cast<const QAbstractItemView*>(list)->currentIndex().row();
}

void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    QTRY_VERIFY(window.isActiveWindow());
}

class ListFocus : public ShellTest {
protected:
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(0);
        FREESOUNDEFFECTS();
        ShellTest::TearDown();
    }

public:
    // Symbols SYM1..SYM40.
    std::filesystem::path library() {
        const std::filesystem::path path = folder.file("LIB.SLB");
        std::vector<TestSymbol> symbols;
        for (int i = 1; i <= 40; ++i) symbols.push_back({"SYM" + std::to_string(i), 1, 1, recordOf(1)});
        writeLibrary(path, "Many", symbols);
        return path;
    }

    // Save Symbol As with "MY BOX" typed in the name box, after `pick`
    // chose in the list first.
    void saveSymbolAs(const std::function<void(Shown&)>& check, bool fromOk, int pick = -1) {
        qv::app::SymbolSaveAsDialog dialog(library(), "Many", "", {});
        ASSERT_EQ(dialog.Setup(), 0);
        activate(dialog);
        auto* name = dialog.findChild<QLineEdit*>("txtSymbolName");
        auto* list = dialog.findChild<qv::app::SaveAsNameList*>("Picture1");
        if (pick >= 0) QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(10, pick * list->rowHeight() + 3));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "MY BOX");
        Shown shown{list, name, [list] { return list->current() < 0 ? -1 : list->current(); },
                    [name] { return name->text().toStdString(); }};
        if (fromOk) {
            shown.beside = dialog.findChild<QPushButton*>("SSCommand1(0)");
            shown.beside->setFocus();
        }
        check(shown);
    }

    // For a motor whose channel's sound is a pushbutton's: none of the
    // lines is its own.
    void soundSelection(const std::function<void(Shown&)>& check) {
        CLEARALLSOUNDEFFECTCHANNELS(0);
        assignChannel(3, "Standard Library.sel", 18);  // Motor, class 18
        assignChannel(5, "Standard Library.sel", 15);  // Pushbutton, class 14
        assignChannel(8, "Standard Library.sel", 19);  // Pump Motor, class 18
        qv::app::SoundEffectSelectDialog dialog(*app, &window());
        dialog.Setup(18, 5);
        activate(dialog);
        QListWidget* list = dialog.list();
        auto* select = dialog.findChild<QPushButton*>("Command1(0)");
        auto* sample = dialog.findChild<QPushButton*>("Command1(2)");
        Shown shown{list, nullptr, [list] { return currentRow(list); },
                    [select, sample] { return onOff("Select", select) + ", " + onOff("Play Sample", sample); }};
        check(shown);
    }

    void soundSetup(const std::function<void(Shown&)>& check) {
        qv::app::SoundEffectsSetupDialog dialog(*app, &window());
        dialog.Setup(qv::app::kDiagramChannels);
        activate(dialog);
        QTreeWidget* list = dialog.list();
        Shown shown{list, nullptr, [list] { return currentRow(list); }, [&dialog] {
                        return onOff("Select", dialog.button(0)) + ", " + onOff("Remove", dialog.button(1));
                    }};
        check(shown);
    }

    void soundBrowser(const std::function<void(Shown&)>& check) {
        std::filesystem::create_directories(folder.path() / "Sound Effect Libraries");
        writeBytes(folder.path() / "Sound Effect Libraries" / "Hand Made.sel",
                   handMadeLibrary(1, 2, {{"Motor Hum", "18"}, {"Relay Click", "7,8,9"}}));
        qv::app::SoundLibraryBrowser browser(*app, &window());
        browser.Setup("7,18");
        activate(browser);
        QListWidget* sounds = browser.sounds();
        auto* select = browser.findChild<QPushButton*>("Command1(0)");
        auto* play = browser.findChild<QPushButton*>("Command1(2)");
        Shown shown{sounds, browser.libraries(), [sounds] { return currentRow(sounds); },
                    [select, play] { return onOff("Select", select) + ", " + onOff("Play", play); }};
        check(shown);
    }

    // Opened for a new symbol: the first class stands chosen.
    void classChooser(const std::function<void(Shown&)>& check) {
        const qv::app::SymbolLibraryContext context = shippedContext(folder.path());
        qv::app::ClassTypesDialog dialog(context.ClassTypes, context.DataFolder, 0, &window());
        activate(dialog);
        auto* list = dialog.findChild<QListWidget*>("lstOwnerDraw(1)");
        Shown shown{list, nullptr, [list] { return currentRow(list); },
                    [list] { return list->currentItem() ? list->currentItem()->text().toStdString() : ""; }};
        check(shown);
    }

    // The program's own open dialog with a name typed that no file has.
    void fileDialog(const std::function<void(Shown&)>& check) {
        const std::filesystem::path files = folder.file("files");
        std::filesystem::create_directories(files);
        writeBytes(files / "a.LEG", "x");
        writeBytes(files / "b.LEG", "x");
        whenModalOpens([&](QWidget& modal) {
            [&] {
                auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
                // The list or the details, as the dialog shows its files.
                auto* list = modal.findChild<QAbstractItemView*>(QStringLiteral("listView"));
                ASSERT_TRUE(name && list);
                if (!list->isVisible()) list = modal.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
                // The folder is read in the background.
                QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
                // ...and sorted a moment later: rows come in the folder's
                // own order first.
                QTRY_COMPARE(list->model()->index(0, 0, list->rootIndex()).data().toString(), QStringLiteral("a.LEG"));
                activate(modal);
                name->setFocus();
                QTest::keyClicks(name, "typed.LEG");
                Shown shown{list, name, [list] { return currentRow(list); },
                            [name] { return name->text().toStdString(); }};
                check(shown);
            }();
            QTest::keyClick(&modal, Qt::Key_Escape);
        });
        qv::app::FileDialogRequest request;
        request.Kind = 4;
        request.StartFolder = files.string();
        qv::app::RunFileDialog(&window(), request);
    }
};

const Case kCases[] = {
    {"Save Symbol As, Tab from the name typed",
     [](ListFocus& t, const auto& check) { t.saveSymbolAs(check, false); }, Into::Tab, -1, "MY BOX", Qt::Key_Down, 0,
     "SYM1"},
    {"Save Symbol As, Shift+Tab from Ok",
     [](ListFocus& t, const auto& check) { t.saveSymbolAs(check, true); }, Into::ShiftTab, -1, "MY BOX", Qt::Key_End,
     39, "SYM40"},
    {"Save Symbol As, a name chosen in the list, then typed over",
     [](ListFocus& t, const auto& check) { t.saveSymbolAs(check, false, 2); }, Into::Tab, 2, "MY BOX", Qt::Key_Down, 3,
     "SYM4"},
    {"Select Sound Effect, opening",
     [](ListFocus& t, const auto& check) { t.soundSelection(check); }, Into::Opening, -1,
     "Select off, Play Sample off", Qt::Key_Down, 0, "Select on, Play Sample off"},
    {"Sound Effects Setup, opening",
     [](ListFocus& t, const auto& check) { t.soundSetup(check); }, Into::Opening, -1, "Select off, Remove off",
     Qt::Key_Down, 0, "Select on, Remove off"},
    {"Sound Effects Setup, opening, then End",
     [](ListFocus& t, const auto& check) { t.soundSetup(check); }, Into::Opening, -1, "Select off, Remove off",
     Qt::Key_End, 19, "Select on, Remove off"},
    {"Sound Effect Browser, Tab from the libraries to the sounds",
     [](ListFocus& t, const auto& check) { t.soundBrowser(check); }, Into::Tab, -1, "Select off, Play off",
     Qt::Key_Down, 0, "Select on, Play on"},
    {"Symbol Class, opening with a class chosen",
     [](ListFocus& t, const auto& check) { t.classChooser(check); }, Into::Opening, 1, "- General Purpose",
     Qt::Key_Down, 2, "- Fuse"},
    {"the program's file dialog, Shift+Tab from the name typed",
     [](ListFocus& t, const auto& check) { t.fileDialog(check); }, Into::ShiftTab, -1, "typed.LEG", Qt::Key_Down, 0,
     "a.LEG"},
};

TEST_F(ListFocus, TheFocusComingInChoosesNothingTheUsersKeyChooses) {
    ASSERT_TRUE(start());
    // Settled first: the main window's own activation comes no later.
    activate(window());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        bool checked = false;
        c.open(*this, [&](Shown& shown) {
            checked = true;
            if (c.into != Into::Opening) {
                ASSERT_EQ(QApplication::focusWidget(), shown.beside);
                const Qt::KeyboardModifiers back = c.into == Into::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier;
                QTest::keyClick(shown.beside, Qt::Key_Tab, back);
            }
            ASSERT_EQ(QApplication::focusWidget(), shown.list);
            EXPECT_EQ(shown.chosen(), c.chosenBefore);
            EXPECT_EQ(shown.box(), c.boxBefore);
            // The list shows that it has the focus, chosen entry or none.
            const QImage focused = shown.list->grab().toImage();
            shown.list->clearFocus();
            EXPECT_NE(shown.list->grab().toImage(), focused);
            shown.list->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), shown.list);
            EXPECT_EQ(shown.chosen(), c.chosenBefore);
            QTest::keyClick(shown.list, c.key);
            EXPECT_EQ(shown.chosen(), c.chosenAfter);
            EXPECT_EQ(shown.box(), c.boxAfter);
        });
        EXPECT_TRUE(checked);
    }
}

}  // namespace

// A box's list of completions is no list with the focus: it leaves the keys
// typed into the box to the box, End too.
TEST_F(ListFocus, ABoxsCompletionsLeaveItsKeysToIt) {
    ASSERT_TRUE(start());
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* completer = new QCompleter(QStringList{QStringLiteral("alpha"), QStringLiteral("alps")}, box);
    box->setCompleter(completer);
    activate(window);
    box->setFocus();
    QTest::keyClicks(box, "al");
    QTRY_VERIFY(completer->popup()->isVisible());
    const QImage shown = completer->popup()->grab().toImage();
    QTest::keyClick(completer->popup(), Qt::Key_Home);
    QTest::keyClick(completer->popup(), Qt::Key_End);
    EXPECT_EQ(box->text(), QStringLiteral("al"));
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_FALSE(completer->popup()->currentIndex().isValid());
    // Nor does it show the box's focus.
    EXPECT_EQ(completer->popup()->grab().toImage(), shown);
}
