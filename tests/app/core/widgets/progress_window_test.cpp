#include <QLabel>
#include <QTest>

#include "app/core/widgets/progress_window.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

TEST(ProgressWindow, FillsTwoPixelsPerPercent) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::app::ProgressWindow progress;
    progress.caption()->setText(QStringLiteral("Initializing sound effects..."));
    progress.SetTextColor(Qt::black);
    const QColor bar(0xFF, 0xFF, 0x00);
    progress.SetColor(bar);
    progress.show();
    progress.SetPercent(37);
    const QImage& image = progress.bar();
    const int32_t barColour = 0x00FFFF;  // as 0x00BBGGRR
    // Columns 0..73 are filled, 74 on are not (the text lies in the middle).
    EXPECT_EQ(qv::test::colourAt(image, 0, 1), barColour);
    EXPECT_EQ(qv::test::colourAt(image, 73, 1), barColour);
    EXPECT_NE(qv::test::colourAt(image, 74, 1), barColour);
    EXPECT_EQ(qv::test::countColour(image, barColour, 0, 0, 199, 0), 74);
    EXPECT_EQ(progress.percent(), 37);
    qv::test::saveWindowShot(progress, "ProgressWindow_37_percent");

    const int32_t draws = progress.drawCount();
    progress.SetPercent(37);
    EXPECT_EQ(progress.drawCount(), draws);
    progress.SetPercent(100);
    EXPECT_EQ(qv::test::countColour(progress.bar(), barColour, 0, 0, 199, 0), 200);
    progress.ResetDisplay();
    EXPECT_EQ(progress.percent(), 0);
    EXPECT_EQ(qv::test::countColour(progress.bar(), barColour), 0);
}

TEST(ProgressWindow, CentresOverAForm) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    QWidget form;
    form.setGeometry(100, 100, 600, 400);
    qv::app::ProgressWindow progress;
    progress.Center(form);
    const QRect f = form.frameGeometry();
    EXPECT_EQ(progress.x(), f.x() + (f.width() - progress.width()) / 2);
    EXPECT_EQ(progress.y(), f.y() + (f.height() - progress.height()) / 2);
}

}  // namespace
