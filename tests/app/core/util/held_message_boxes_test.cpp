// The boxes a writer shows while a holder lives are held for its caller;
// while the writer's question to try again is up, the rest of the program
// runs on, and what it shows then is its own.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/util/held_message_boxes.h"
#include "app/core/util/messages.h"
#include "platform/host/message_box.h"
#include "tests/support/scripted_host.h"

namespace {

namespace mb = qv::mb;
using qv::app::HeldMessageBoxes;
using qv::app::RetryQuestions;
using qv::app::ShowMessage;
using Texts = std::vector<std::string>;

constexpr int32_t kQuestion = mb::kRetryCancel | mb::kIconExclamation;

Texts shown(const qv::test::ScriptedHost& host) {
    Texts texts;
    for (const auto& box : host.messageBoxes()) texts.push_back(box.text);
    return texts;
}

// The writer's boxes before, during and after its question; meanwhile
// another part shows one, and (where asked) a holder of another writer
// lives and ends.
TEST(HeldMessageBoxes, HoldsOnlyTheWritersOwnBoxes) {
    struct Case {
        const char* what;
        RetryQuestions retry;
        bool anotherHolderMeanwhile;
        Texts held, shown;
    } const cases[] = {
        {"questions held", RetryQuestions::Held, false, {"writer's first", "question", "writer's last"}, {}},
        {"questions asked", RetryQuestions::Asked, false, {"writer's first", "question", "writer's last"},
         {"question", "meanwhile", "meanwhile again"}},
        {"questions asked, another holder meanwhile", RetryQuestions::Asked, true,
         {"writer's first", "question", "writer's last"}, {"question", "meanwhile", "meanwhile again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::ScriptedHost host;
        std::optional<Texts> othersHeld;
        HeldMessageBoxes held(c.retry);
        EXPECT_EQ(ShowMessage("writer's first", mb::kOk | mb::kIconExclamation), mb::kIdOk);
        host.duringNextBox([&] {
            // The rest of the program, while the question is up: its box
            // reaches the user as it comes.
            EXPECT_EQ(ShowMessage("meanwhile", mb::kOk | mb::kIconExclamation), mb::kIdOk);
            EXPECT_EQ(host.messageBoxes().size(), 2u);
            if (c.anotherHolderMeanwhile) {
                HeldMessageBoxes others;
                ShowMessage("the other writer's", mb::kOk | mb::kIconExclamation);
                EXPECT_EQ(ShowMessage("the other writer's question", kQuestion), mb::kIdCancel);
                othersHeld = others.texts();
            }
            ShowMessage("meanwhile again", mb::kOk | mb::kIconExclamation);
        });
        EXPECT_EQ(ShowMessage("question", kQuestion), mb::kIdCancel);
        EXPECT_EQ(ShowMessage("writer's last", mb::kOk | mb::kIconExclamation), mb::kIdOk);
        EXPECT_EQ(held.texts(), c.held);
        EXPECT_EQ(shown(host), c.shown);
        if (c.anotherHolderMeanwhile) {
            EXPECT_EQ(othersHeld, Texts({"the other writer's", "the other writer's question"}));
        }
    }
}

// Retry answered: nothing held of the question; the boxes come back to the
// host once the holder goes.
TEST(HeldMessageBoxes, ARetriedQuestionHoldsNothingAndTheHostsBoxesComeBack) {
    qv::test::ScriptedHost host;
    {
        HeldMessageBoxes held(RetryQuestions::Asked);
        host.answerNext(mb::kIdRetry);
        EXPECT_EQ(ShowMessage("question", kQuestion), mb::kIdRetry);
        EXPECT_TRUE(held.texts().empty());
    }
    host.answerNext(mb::kIdYes);
    EXPECT_EQ(ShowMessage("after", mb::kYesNo), mb::kIdYes);
    EXPECT_EQ(shown(host), Texts({"question", "after"}));
}

// The boxes held are told in one box, each a paragraph of its own, a blank
// ending each before the next: read without the line ends (copied as one
// line, in a log) the sentences still stand apart.
TEST(HeldMessageBoxes, TheBoxesHeldAreJoinedWithABlankBetweenTheirSentences) {
    qv::test::ScriptedHost host;
    HeldMessageBoxes held;
    EXPECT_EQ(held.joined(), "");
    ShowMessage("The file cannot be written.", mb::kOk | mb::kIconExclamation);
    EXPECT_EQ(held.joined(), "The file cannot be written.");
    ShowMessage("The disk is full.", mb::kOk | mb::kIconExclamation);
    ShowMessage("Nothing was saved.", mb::kOk | mb::kIconExclamation);
    const std::string joined = held.joined();
    EXPECT_EQ(joined, "The file cannot be written. \r\rThe disk is full. \r\rNothing was saved.");
    std::string oneLine = joined;
    std::erase(oneLine, '\r');
    EXPECT_EQ(oneLine, "The file cannot be written. The disk is full. Nothing was saved.");
    EXPECT_TRUE(host.messageBoxes().empty());
}

}  // namespace
