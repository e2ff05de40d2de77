#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <vector>

#include "app/core/widgets/typed_zoom.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

// The zoom list as the program fills it: 100 % down to 20 % in steps of 10.
void fillZoomList(QComboBox& box) {
    for (int p = 100; p >= 20; p -= 10) box.addItem(QStringLiteral("%1%").arg(p));
}

TEST(TypedZoom, TheNearestEntryOfATypedNumber) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QComboBox box;
    EXPECT_EQ(qv::app::NearestZoomEntry(box, 50), -1);
    fillZoomList(box);
    const std::pair<int, const char*> cases[] = {{200, "100%"}, {100, "100%"}, {99, "100%"}, {70, "70%"},
                                                 {45, "50%"},   {44, "40%"},   {25, "30%"},  {20, "20%"},
                                                 {2, "20%"},    {0, "20%"},    {99999, "100%"}};
    for (const auto& [typed, entry] : cases)
        EXPECT_EQ(box.itemText(qv::app::NearestZoomEntry(box, typed)), QString::fromLatin1(entry)) << typed;
}

// Typed digits make one number, chosen once the typing pauses or Return is
// pressed; a choice goes out as a click on the entry does. Other keys keep
// their use.
TEST(TypedZoom, DigitsTypedTogetherAreOneNumber) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QComboBox box;
    fillZoomList(box);
    qv::app::TakeTypedZoom(box);
    std::vector<QString> chosen;
    QObject::connect(&box, &QComboBox::activated, [&](int index) { chosen.push_back(box.itemText(index)); });
    box.show();
    box.setFocus();
    const int pause = QApplication::keyboardInputInterval() + 150;

    QTest::keyClicks(&box, "200");
    EXPECT_TRUE(chosen.empty()) << "nothing while the number is typed";
    EXPECT_EQ(box.currentText(), QStringLiteral("100%"));
    QTest::qWait(pause);
    EXPECT_EQ(chosen, std::vector<QString>{"100%"});
    EXPECT_EQ(box.currentText(), QStringLiteral("100%"));

    QTest::keyClicks(&box, "45");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(chosen.back(), QStringLiteral("50%"));
    EXPECT_EQ(box.currentText(), QStringLiteral("50%"));

    QTest::keyClicks(&box, "7");
    QTest::qWait(pause);
    QTest::keyClicks(&box, "0");
    QTest::qWait(pause);
    EXPECT_EQ(chosen.back(), QStringLiteral("20%")) << "after a pause a digit starts a new number";
    EXPECT_EQ(chosen.size(), 4u);

    // The arrow keys still step through the list.
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.currentText(), QStringLiteral("30%"));

    // Typed into the open list, the number is chosen and the list closes.
    box.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.view()->isVisible(); }, 2000));
    QTest::keyClicks(box.view(), "200");
    QTest::keyClick(box.view(), Qt::Key_Return);
    EXPECT_EQ(chosen.back(), QStringLiteral("100%"));
    EXPECT_EQ(box.currentText(), QStringLiteral("100%"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.view()->isVisible(); }, 2000));
}

}  // namespace
