#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/core/widgets/number_box.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

TEST(NumberBox, TakesDigitsAndEditingKeysOnly) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QLineEdit box;
    qv::app::MakeNumberBox(box);
    box.show();
    QTest::keyClicks(&box, "1%2'3.4a-5 ");
    EXPECT_EQ(box.text(), QStringLiteral("12345"));
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_End);
    box.insert(QStringLiteral("7.5"));  // a paste of a non-number is refused whole
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    box.insert(QStringLiteral("60"));
    EXPECT_EQ(box.text(), QStringLiteral("12360"));
}

}  // namespace
