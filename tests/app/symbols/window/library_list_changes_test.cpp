// The list of libraries follows the library files the window's own commands
// make and remove during the run: the TRASH CAN made by the first delete is
// there to be chosen at once, the library shown stays chosen in the list,
// and files the list leaves out are not told again.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/core/util/fixed_text.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_fixture.h"
#include "tests/support/unreadable_file.h"

using namespace qv::app;
using qv::test::numberedSymbols;
using qv::test::TestSymbol;

namespace {

using Names = std::vector<std::string>;

class LibraryListChangesTest : public qv::test::LibraryWindowTest {
protected:
    static QComboBox* list(SymbolLibraryWindow& window) { return window.findChild<QComboBox*>("lstLibraries"); }
    static Names items(SymbolLibraryWindow& window) {
        Names out;
        for (int i = 0; i < list(window)->count(); ++i) out.push_back(list(window)->itemText(i).toStdString());
        return out;
    }
    // The user opens the list and picks the item of that text.
    static void pick(SymbolLibraryWindow& window, const std::string& text) {
        const int item = list(window)->findText(QString::fromStdString(text));
        ASSERT_GE(item, 0) << text << " is not in the list";
        list(window)->setCurrentIndex(item);
        emit list(window)->activated(item);
    }
    size_t leftOutTold() const {
        size_t told = 0;
        for (const auto& box : host.messageBoxes())
            if (box.text.find("left out of the list of libraries") != std::string::npos) ++told;
        return told;
    }
};

TEST_F(LibraryListChangesTest, ATrashCanMadeDuringTheRunIsListedAtOnceWithTheLibraryShownStillChosen) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> trash;  // what stands at TRASH_CA.SLB
        std::vector<TestSymbol> library;                           // My Lib's symbols
        std::function<void(SymbolLibraryWindow&, qv::test::ScriptedHost&)> command;
        Names left;  // in My Lib, when it is still shown
        Names listed;
        std::string chosen;  // in the list afterwards
    };
    const auto deleteSecond = [](SymbolLibraryWindow& window, qv::test::ScriptedHost& answers) {
        choose(window, {2});
        answers.answerNext(qv::mb::kIdYes);
        window.findChild<QAction*>("mnuEditDelete")->trigger();
    };
    const auto nothing = [](const std::filesystem::path&) {};
    const Case cases[] = {
        {"the first delete makes it", nothing, numberedSymbols(3), deleteSecond, {"N1", "N3"},
         {"My Lib", "Other", "TRASH CAN"}, "My Lib"},
        {"an empty file made a library by a delete",
         [](const std::filesystem::path& path) { qv::test::writeBytes(path, ""); }, numberedSymbols(3), deleteSecond,
         {"N1", "N3"}, {"My Lib", "Other", "TRASH CAN"}, "My Lib"},
        // The TRASH CAN, made empty, has no room for the library: the user
        // ends the library delete, the library stays, the TRASH CAN too.
        {"a library delete ended at the full TRASH CAN", nothing, numberedSymbols(2, 16500),
         [](SymbolLibraryWindow& window, qv::test::ScriptedHost& answers) {
             answers.answerNext(qv::mb::kIdYes);
             answers.answerNext(qv::mb::kIdCancel);
             window.SymbolLibraryMenuFileSelect(3);
             ASSERT_EQ(answers.messageBoxes().size(), 2u);
             EXPECT_EQ(answers.messageBoxes()[1].text.rfind("The TRASH CAN does not have enough free space", 0), 0u);
         },
         {"N1", "N2"}, {"My Lib", "Other", "TRASH CAN"}, "My Lib"},
        // The commands that make or remove a library file list it afresh,
        // as they did.
        {"a library deleted", nothing, numberedSymbols(3),
         [](SymbolLibraryWindow& window, qv::test::ScriptedHost& answers) {
             answers.answerNext(qv::mb::kIdYes);
             window.SymbolLibraryMenuFileSelect(3);
         },
         {}, {"Other", "TRASH CAN"}, ""},
        {"a new library", nothing, numberedSymbols(3),
         [](SymbolLibraryWindow& window, qv::test::ScriptedHost&) {
             QTimer::singleShot(0, [] {
                 QWidget* dialog = QApplication::activeModalWidget();
                 ASSERT_NE(dialog, nullptr);
                 dialog->findChild<QLineEdit*>("txtFileName")->setText("FRESH");
                 dialog->findChild<QLineEdit*>("txtDescription")->setText("Fresh Library");
                 QTest::mouseClick(dialog->findChild<QWidget*>("SSCommand1(0)"), Qt::LeftButton);
             });
             window.SymbolLibraryMenuFileSelect(1);
         },
         {}, {"Fresh Library", "My Lib", "Other"}, "Fresh Library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(libraries());
        std::filesystem::create_directories(libraries());
        qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib", c.library);
        qv::test::writeLibrary(libraries() / "OTHER.SLB", "Other", numberedSymbols(1));
        c.trash(libraries() / "TRASH_CA.SLB");
        auto window = open("My Lib");
        host.clearRecords();
        c.command(*window, host);
        EXPECT_EQ(items(*window), c.listed);
        EXPECT_EQ(list(*window)->currentText().toStdString(), c.chosen);
        if (c.chosen == "My Lib") {
            EXPECT_EQ(TrimBlanks(window->Settings().LibraryDescription), "My Lib");
            EXPECT_EQ(window->SymbolCount(), static_cast<int32_t>(c.left.size()));
        }
    }
}

// The user goes to the TRASH CAN through the list to get a symbol back,
// without a new start.
TEST_F(LibraryListChangesTest, TheTrashCanMadeByADeleteCanBeChosenToGetTheSymbolBack) {
    std::filesystem::create_directories(libraries());
    qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib", numberedSymbols(3));
    auto window = open("My Lib");
    choose(*window, {2});
    host.answerNext(qv::mb::kIdYes);
    window->findChild<QAction*>("mnuEditDelete")->trigger();
    pick(*window, "TRASH CAN");
    EXPECT_TRUE(window->IsTrashCan());
    EXPECT_EQ(window->SymbolCount(), 1);
    EXPECT_EQ(list(*window)->currentText().toStdString(), "TRASH CAN");
    EXPECT_TRUE(window->windowTitle().startsWith("Symbol Library - TRASH CAN,")) << window->windowTitle().toStdString();
}

// Files the list leaves out were told at the start: listed again when the
// TRASH CAN comes, they are not told again; a file left out anew since is
// told once, after the delete.
TEST_F(LibraryListChangesTest, TheListFilledAgainTellsOnlyFilesLeftOutAnew) {
    for (const bool anew : {false, true}) {
        SCOPED_TRACE(anew ? "a file left out anew" : "the same files");
        std::filesystem::remove_all(libraries());
        std::filesystem::create_directories(libraries());
        qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib", numberedSymbols(3));
        std::filesystem::create_symlink("LOOP.SLB", libraries() / "LOOP.SLB");
        host.clearRecords();
        auto window = open("My Lib");
        ASSERT_EQ(leftOutTold(), 1u);
        if (anew) std::filesystem::create_symlink("nowhere/GONE.SLB", libraries() / "GONE.SLB");
        choose(*window, {2});
        host.answerNext(qv::mb::kIdYes);
        window->findChild<QAction*>("mnuEditDelete")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(items(*window), (Names{"My Lib", "TRASH CAN"}));
        EXPECT_EQ(leftOutTold(), anew ? 2u : 1u);
        if (anew) {
            EXPECT_NE(host.messageBoxes().back().text.find("GONE.SLB"), std::string::npos);
        }
        QApplication::processEvents();
        EXPECT_EQ(leftOutTold(), anew ? 2u : 1u) << "told twice";
    }
}

// A library file the user may not read: told once, as the window comes up,
// in the one box with the other files left out of the list; no question
// about it then (the saved library loaded, the list filled again), nor on
// choosing a library, nor after a symbol's delete or a library's.
TEST_F(LibraryListChangesTest, AFileTheUserMayNotReadIsToldOnceWithTheOthersAndNeverAskedAbout) {
    writeNumbered("MY_LIB.SLB", "My Lib", 3);
    writeNumbered("OTHER.SLB", "Other", 2);
    std::filesystem::create_symlink("LOOP.SLB", libraries() / "LOOP.SLB");
    qv::test::UnreadableFile locked(libraries() / "LOCKED.SLB", qv::test::Unreadable::NoReadPermission);
    ASSERT_TRUE(locked.made());
    settings.LibraryDescription = "My Lib";
    auto window = open("");
    QApplication::processEvents();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    const std::string& told = host.messageBoxes()[0].text;
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
    EXPECT_NE(told.find("The file '" + (libraries() / "LOCKED.SLB").string() +
                        "' cannot be read: you have no permission to read it."),
              std::string::npos)
        << told;
    EXPECT_NE(told.find((libraries() / "LOOP.SLB").string()), std::string::npos) << told;
    EXPECT_NE(told.find("They are left out of the list of libraries."), std::string::npos) << told;
    EXPECT_EQ(items(*window), (Names{"My Lib", "Other"}));
    EXPECT_EQ(list(*window)->currentText().toStdString(), "My Lib");

    host.clearRecords();
    pick(*window, "Other");
    pick(*window, "My Lib");
    choose(*window, {2});
    host.answerNext(qv::mb::kIdYes);
    window->findChild<QAction*>("mnuEditDelete")->trigger();
    pick(*window, "Other");
    host.answerNext(qv::mb::kIdYes);
    window->SymbolLibraryMenuFileSelect(3);
    QApplication::processEvents();
    std::vector<std::string> boxes;
    for (const auto& box : host.messageBoxes()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, (Names{"Send N2 to trash bin?", "Delete the Other library?"}));
    EXPECT_EQ(items(*window), (Names{"My Lib", "TRASH CAN"}));
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (Names{"N1", "N3"}));
}

}  // namespace
