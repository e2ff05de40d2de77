// The library window's commands that ask first, with the question box
// taking the activation from the window while it waits, as a window
// manager gives it: what the command works on is what the user chose
// before the question, in the library the question was about.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <memory>

#include "app/symbols/window/symbol_library_window.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_fixture.h"

using namespace qv::app;
using qv::test::recordOf;

namespace {

using Names = std::vector<std::string>;

class LibraryQuestionsTest : public qv::test::LibraryWindowTest {
protected:
    // Shown and active, as the user's clicks leave it.
    std::unique_ptr<SymbolLibraryWindow> open(const std::string& description) {
        auto window = LibraryWindowTest::open(description);
        activate(*window);
        return window;
    }

    // A box's window counts as active while its parent's is: the wait is
    // for the program's own word.
    static void activate(QWidget& window) {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
    }

    // Every question of the command is answered from `answers` in turn. Each
    // box takes the activation while it is up and gives it back when it is
    // answered; `meanwhile` runs while the first one is up.
    void answerEachAsAWindowManagerWould(SymbolLibraryWindow& window, std::vector<int32_t> answers,
                                         std::function<void()> meanwhile = {}) {
        for (int32_t answer : answers) host.answerNext(answer);
        boxesLeft = answers.size();
        armBox(window, std::move(meanwhile));
    }

    void armBox(SymbolLibraryWindow& window, std::function<void()> meanwhile) {
        host.duringNextBox([this, &window, meanwhile] {
            QMessageBox box(QMessageBox::Question, "The Quellorvane 8.0", "?",
                            QMessageBox::Yes | QMessageBox::No, &window);
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            activate(box);
            if (meanwhile) meanwhile();
            box.hide();
            activate(window);
            if (--boxesLeft > 0) armBox(window, {});
        });
    }

    size_t boxesLeft = 0;
};

TEST_F(LibraryQuestionsTest, TheSymbolsChosenBeforeTheQuestionAreTheOnesItActsOn) {
    struct Case {
        const char* what;
        std::string description;  // the library shown
        std::vector<int32_t> chosen;
        const char* command;
        std::vector<int32_t> answers;
        std::string firstQuestion;
        Names left, trash;
        bool libraryGone = false;
    };
    const Case cases[] = {
        {"one symbol to the TRASH CAN", "My Lib", {2}, "mnuEditDelete", {qv::mb::kIdYes},
         "Send N2 to trash bin?", {"N1", "N3", "N4"}, {"T1", "N2"}},
        {"three symbols to the TRASH CAN", "My Lib", {4, 1, 3}, "mnuEditDelete", {qv::mb::kIdYes},
         "Send selected symbols to TRASH CAN?", {"N2"}, {"T1", "N4", "N1", "N3"}},
        {"one symbol out of the TRASH CAN for good", "TRASH CAN", {1}, "mnuEditDelete", {qv::mb::kIdYes},
         "Remove T1 from trash bin?", {"N1", "N2", "N3", "N4"}, {}},
        {"the whole library to the TRASH CAN", "My Lib", {3}, "mnuFileDeleteLib", {qv::mb::kIdYes},
         "Delete the My Lib library?", {}, {"T1", "N1", "N2", "N3", "N4"}, true},
        {"the TRASH CAN emptied", "TRASH CAN", {1}, "mnuFileDeleteLib", {qv::mb::kIdYes},
         "Empty the TRASH CAN?", {"N1", "N2", "N3", "N4"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeNumbered("MY_LIB.SLB", "My Lib", 4);
        qv::test::writeLibrary(libraries() / "TRASH_CA.SLB", "TRASH CAN", {{"T1", 10, 1, recordOf(2)}});
        host.clearRecords();
        auto window = open(c.description);
        choose(*window, c.chosen);
        ASSERT_EQ(window->Selection().size(), c.chosen.size() + 1);
        answerEachAsAWindowManagerWould(*window, c.answers);
        if (std::string(c.command) == "mnuFileDeleteLib") window->SetLibraryFileMenu();
        else window->SetLibraryEditMenu();
        window->findChild<QAction*>(c.command)->trigger();
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes()[0].text, c.firstQuestion);
        EXPECT_EQ(host.messageBoxes().size(), c.answers.size());
        EXPECT_EQ(std::filesystem::exists(libraries() / "MY_LIB.SLB"), !c.libraryGone);
        if (!c.libraryGone) {
            EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), c.left);
        }
        EXPECT_EQ(names(libraries() / "TRASH_CA.SLB"), c.trash);
        EXPECT_EQ(window->Selection().size(), 1u);
    }
}

// The TRASH CAN has no room: a second question (OK goes on without it)
// comes between the copy and the delete.
TEST_F(LibraryQuestionsTest, ASecondQuestionOverAFullTrashCanStillDeletesTheChosenSymbol) {
    qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib",
                           {{"A", 10, 1, recordOf(100)}, {"B", 10, 1, recordOf(100)}, {"C", 10, 1, recordOf(100)}});
    qv::test::writeLibrary(libraries() / "TRASH_CA.SLB", "TRASH CAN", {{"BIG", 10, 1, recordOf(32600)}});
    auto window = open("My Lib");
    choose(*window, {3, 2});
    answerEachAsAWindowManagerWould(*window, {qv::mb::kIdYes, qv::mb::kIdOk});
    window->SymbolLibraryMenuEditSelect(4);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text.rfind("The TRASH CAN does not have enough free space", 0), 0u);
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (Names{"A"}));
    EXPECT_EQ(names(libraries() / "TRASH_CA.SLB"), (Names{"BIG"}));
}

// Answered No, the question leaves the choice as it was; another window the
// user goes to of their own accord clears it.
TEST_F(LibraryQuestionsTest, AQuestionAnsweredNoKeepsTheChoiceAnotherWindowClearsIt) {
    writeNumbered("MY_LIB.SLB", "My Lib", 4);
    auto window = open("My Lib");
    choose(*window, {2, 3});
    answerEachAsAWindowManagerWould(*window, {qv::mb::kIdNo});
    window->SymbolLibraryMenuEditSelect(4);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (Names{"N1", "N2", "N3", "N4"}));
    EXPECT_EQ(window->Selection(), (std::vector<int32_t>{1, 2, 3}));

    QWidget elsewhere;
    elsewhere.show();
    activate(elsewhere);
    EXPECT_EQ(window->Selection(), (std::vector<int32_t>{1}));
}

// While the question waits, the window comes to show another library: the
// answer was about the first one, and neither is changed.
TEST_F(LibraryQuestionsTest, AnAnswerGivenAfterTheLibraryShownChangedChangesNothing) {
    struct Case {
        const char* what;
        std::string description, meanwhile;
        std::vector<int32_t> chosen;
        int32_t file, edit;  // the command: File or Edit, and its number
    };
    const Case cases[] = {
        {"a delete", "My Lib", "Other", {2}, -1, 4},
        {"a library delete", "My Lib", "Other", {}, 3, -1},
        {"emptying the TRASH CAN", "TRASH CAN", "My Lib", {}, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeNumbered("MY_LIB.SLB", "My Lib", 3);
        writeNumbered("OTHER.SLB", "Other", 3);
        writeNumbered("TRASH_CA.SLB", "TRASH CAN", 1);
        const std::string mine = qv::test::readBytes(libraries() / "MY_LIB.SLB");
        const std::string other = qv::test::readBytes(libraries() / "OTHER.SLB");
        const std::string trash = qv::test::readBytes(libraries() / "TRASH_CA.SLB");
        auto window = open(c.description);
        choose(*window, c.chosen);
        SymbolLibraryWindow* shown = window.get();
        answerEachAsAWindowManagerWould(*window, {qv::mb::kIdYes},
                                        [shown, &c] { shown->LoadLibraryProcedure(c.meanwhile); });
        if (c.edit >= 0) window->SymbolLibraryMenuEditSelect(c.edit);
        else window->SymbolLibraryMenuFileSelect(c.file);
        EXPECT_TRUE(qv::test::readBytes(libraries() / "MY_LIB.SLB") == mine) << "MY_LIB.SLB changed";
        EXPECT_TRUE(qv::test::readBytes(libraries() / "OTHER.SLB") == other) << "OTHER.SLB changed";
        EXPECT_TRUE(qv::test::readBytes(libraries() / "TRASH_CA.SLB") == trash) << "TRASH_CA.SLB changed";
    }
}

}  // namespace
