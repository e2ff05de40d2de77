/*
 * Follows daily tips from rich text to the window that shows them. Markup is reduced to text, a
 * tip file is split into one subject with its tips, and a cursor walks the subjects in sorted
 * order. The dialog joins these steps: LoadTips reads the folder and moves on from the place kept
 * in Settings, and each press of the next button moves that place again. Ticks travel separately,
 * through callbacks. Positions and tip numbers count from 1, and a subject's Enabled is -1 when
 * ticked and 0 when not.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <fstream>
#include <map>

#include "app/core/util/rich_text.h"
#include "app/shell/dialogs/daily_tip_dialog.h"
#include "app/shell/dialogs/daily_tips.h"
#include "platform/files/app_folders.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using namespace qv::app;

// Writes a small tip file: a heading with the sort number, then each tip closed by "~", the mark
// the parser splits at. The subject's name comes from the file name alone. Tips go in unescaped,
// so a backslash or brace in one would be read as markup.
void writeTip(const std::filesystem::path& folder, const std::string& name, const std::string& number,
              const std::vector<std::string>& tips) {
    std::ofstream out(folder / (name + ".tip"), std::ios::binary);
    out << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 QUELLORVANE TIPS " << number << " ---\\par\n";
    for (const std::string& tip : tips) out << tip << "~\\par\n";
    out << "}";
}

TEST(RichText, KeepsTheTextAndDropsTheMarkup) {
    // The font table and the generator group vanish whole. One blank after a control word belongs
    // to it, so of the two after \b0 one survives. \'e9 comes out as two UTF-8 bytes and \par as a
    // CR LF pair.
    EXPECT_EQ(RichTextToPlain("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}\\f0\\b Bold\\b0  "
                              "caf\\'e9 \\{x\\}\\par next}"),
              "Bold caf\xC3\xA9 {x}\r\nnext");
    // Text without an rtf header passes through unchanged, tilde included.
    EXPECT_EQ(RichTextToPlain("plain ~ text"), "plain ~ text");
    EXPECT_EQ(RichTextToPlain("{\\rtf1 broken \\'4"), "broken 4");  // a cut escape is dropped
}

TEST(TipFiles, HeaderSortNumberAndTipsByTilde) {
    TipSubject subject;
    EXPECT_FALSE(ParseTipText("QUELLORVANE TIP 01", "x", subject));
    // The heading matches in any case and the name is trimmed. Text after the last tilde is no
    // tip, so "ignored" is dropped, while the line break before "Two" stays in the second tip.
    ASSERT_TRUE(ParseTipText("quellorvane tips 07 ---\r\nOne~\r\nTwo~ignored", " Name ", subject));
    EXPECT_EQ(subject.Name, "Name");
    EXPECT_EQ(subject.SortNumber, 7);
    ASSERT_EQ(subject.Tips.size(), 2u);
    EXPECT_EQ(subject.Tips[0], "One");
    EXPECT_EQ(subject.Tips[1], "\r\nTwo");
    // An unreadable number sorts as 0 but does not reject the file. The subject is reused on
    // purpose here: the two tips of the previous call must be gone.
    ASSERT_TRUE(ParseTipText("QUELLORVANE TIPS x1 ---\r\n", "y", subject));
    EXPECT_EQ(subject.SortNumber, 0);
    EXPECT_TRUE(subject.Tips.empty());
    // Each tip keeps its formatting.
    ASSERT_TRUE(ParseTipText(ParseRichText("{\\rtf1\\ansi QUELLORVANE TIPS 03 ---\\par {\\b Bold}, "
                                           "\\i slanted\\i0  & \\ul 1 < 2\\ulnone~\\par}"),
                             "s", subject));
    // TipsHtml runs parallel to Tips. Only the HTML form escapes "&" and "<".
    ASSERT_EQ(subject.TipsHtml.size(), 1u);
    EXPECT_EQ(subject.Tips[0], "Bold, slanted & 1 < 2");
    EXPECT_EQ(subject.TipsHtml[0], "<b>Bold</b>, <i>slanted</i> &amp; <u>1 &lt; 2</u>");
    std::string many = "QUELLORVANE TIPS 01 ---\r\n";
    for (int i = 0; i < 120; ++i) many += "t~";
    ASSERT_TRUE(ParseTipText(many, "z", subject));
    // A subject holds at most 100 tips; the other 20 are dropped without failing the parse.
    EXPECT_EQ(subject.Tips.size(), 100u);
}

TEST(TipOrder, StableBySortNumberAndSkipsSubjectsWithoutTips) {
    std::vector<TipSubject> subjects(4);
    subjects[0] = {"B", -1, 2, {"b1"}, {}};
    subjects[1] = {"A", -1, 1, {}, {}};  // no tips
    subjects[2] = {"C", -1, 2, {"c1", "c2"}, {}};
    subjects[3] = {"D", 0, 3, {"d1"}, {}};  // unticked
    // The order holds zero-based indexes into subjects, whereas positions in that order count from
    // 1. B and C share sort number 2 and keep their given order, so A, B, C, D becomes 1, 0, 2, 3.
    const std::vector<int32_t> order = TipDisplayOrder(subjects);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 0, 2, 3}));
    EXPECT_EQ(NextEnabledTipPosition(subjects, order, 0), 2);  // A has no tips
    EXPECT_EQ(NextEnabledTipPosition(subjects, order, 2), 3);
    EXPECT_EQ(NextEnabledTipPosition(subjects, order, 3), 2);  // wraps past D and A
    // The name is matched trimmed and in any case. An unknown name falls back to the first subject
    // that can be shown, B at position 2.
    EXPECT_EQ(StartingTipPosition(subjects, order, " c "), 3);
    EXPECT_EQ(StartingTipPosition(subjects, order, "gone"), 2);

    TipCursor cursor{3, 2};  // C's last tip was shown
    AdvanceTipCursor(subjects, order, cursor);
    EXPECT_EQ(cursor.Position, 2);
    EXPECT_EQ(cursor.TipNumber, 1);
    // With every subject unticked the search has nowhere to stop, and position 0 stands for no
    // subject.
    for (TipSubject& s : subjects) s.Enabled = 0;
    AdvanceTipCursor(subjects, order, cursor);
    EXPECT_EQ(cursor.Position, 0);
    EXPECT_EQ(cursor.TipNumber, 1);
}

class DailyTipTest : public qv::test::ShellTest {};

TEST_F(DailyTipTest, ContinuesAfterTheLastTipAndKeepsTheTicks) {
    const std::filesystem::path tips = folder.path() / "tips";
    std::filesystem::create_directories(tips);
    // Wiring is written first but sorts second, so the check boxes below are numbered Basics 1,
    // Wiring 2, Empty 3.
    writeTip(tips, "Wiring", "02", {"Wire ids name the wires.", "Terminal ids name the terminals."});
    writeTip(tips, "Basics", "01", {"Place a symbol."});
    writeTip(tips, "Empty", "03", {});
    std::ofstream(tips / "Other.tip") << "not a tip file";
    Settings settings;
    settings.TipSubjectName = "Basics";
    settings.LastTipIndex = 1;  // its only tip was shown last time
    std::map<std::string, int32_t> stored{{"Empty", -1}};
    int32_t shown = 0;
    // The first callback reads a tick, with -1 for a subject not yet stored, the second writes one
    // and the third counts tips shown. They capture locals by reference, so those are declared
    // before the dialog and outlive it.
    DailyTipServices services{[&](const std::string& s) { return stored.count(s) ? stored[s] : -1; },
                              [&](const std::string& s, int32_t v) { stored[s] = v; }, [&] { ++shown; }};
    DailyTipDialog dialog(settings, tips, services);
    dialog.LoadTips();
    dialog.show();
    ASSERT_EQ(dialog.subjects().size(), 3u);
    EXPECT_EQ(settings.TipSubjectName, "Wiring");
    EXPECT_EQ(settings.LastTipIndex, 1);
    EXPECT_NE(dialog.tipBox()->toPlainText().indexOf(QStringLiteral("Wiring  (1 of 2)")), -1);
    EXPECT_NE(dialog.tipBox()->toPlainText().indexOf(QStringLiteral("Wire ids name the wires.")), -1);
    auto* empty = dialog.findChild<QCheckBox*>(QStringLiteral("chkSubject(3)"));
    ASSERT_NE(empty, nullptr);
    // Its stored tick is -1, yet a subject without tips cannot be chosen.
    EXPECT_FALSE(empty->isEnabled());
    EXPECT_EQ(empty->text(), QStringLiteral("Empty"));
    qv::test::saveWindowShot(dialog, "DailyTipDialog");

    auto* basics = dialog.findChild<QCheckBox*>(QStringLiteral("chkSubject(1)"));
    // The click goes near the left edge, onto the box itself, since the middle of a wide check box
    // may lie outside its clickable part.
    QTest::mouseClick(basics, Qt::LeftButton, {}, QPoint(6, basics->height() / 2));  // untick Basics
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("cmdNextTip"));
    ASSERT_TRUE(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(settings.LastTipIndex, 2);
    QTest::mouseClick(next, Qt::LeftButton);  // wraps to Wiring again: Basics is off, Empty has none
    EXPECT_EQ(settings.TipSubjectName, "Wiring");
    EXPECT_EQ(settings.LastTipIndex, 1);
    // One for the tip shown on loading and one for each of the two clicks.
    EXPECT_EQ(shown, 3);
    QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup")), Qt::LeftButton, {},
                      QPoint(6, 8));
    // This setting changes with the click, before OK is pressed.
    EXPECT_EQ(settings.TipsAtStartup, 0);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_EQ(stored["Basics"], 0);
    // A missing key would read as 0 here, so -1 proves that the dialog wrote the tick of an
    // untouched subject too.
    EXPECT_EQ(stored["Wiring"], -1);
}

TEST_F(DailyTipTest, NoTipFilesLeaveNextTipDisabled) {
    Settings settings;
    // The callbacks are left empty, and loading must manage without them.
    DailyTipDialog dialog(settings, folder.path(), {});
    dialog.LoadTips();
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cmdNextTip"))->isEnabled());
    EXPECT_TRUE(dialog.tipBox()->toPlainText().isEmpty());
}

TEST_F(DailyTipTest, TheShippedTipsLoad) {
    const std::vector<TipSubject> subjects = LoadTipSubjects(qv::dataFolder());
    ASSERT_GE(subjects.size(), 5u);
    for (const TipSubject& subject : subjects) {
        EXPECT_FALSE(subject.Tips.empty()) << subject.Name;
        // An unreadable heading number gives 0, so a positive one shows that the heading was
        // parsed.
        EXPECT_GT(subject.SortNumber, 0) << subject.Name;
        // A backslash left in a tip would be markup that the rich text reader failed to remove.
        for (const std::string& tip : subject.Tips) EXPECT_EQ(tip.find('\\'), std::string::npos) << tip;
    }
    Settings settings;
    DailyTipDialog dialog(settings, qv::dataFolder(), {});
    dialog.LoadTips();
    dialog.show();
    EXPECT_EQ(settings.TipSubjectName, "Getting Started");
    qv::test::saveWindowShot(dialog, "DailyTipDialog_shipped");
}

}  // namespace
