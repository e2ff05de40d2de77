#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>

#include "app/core/widgets/progress_window.h"
#include "tests/app/core/widgets/bar_paint_watch.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::app::ProgressWindow;

const QColor kBar(0xFF, 0xFF, 0x00);
constexpr int32_t kBarColour = 0x00FFFF;  // kBar as 0x00BBGGRR

// The filled length of a picture of the bar, in pixels.
int32_t filled(const QImage& bar) { return qv::test::countColour(bar, kBarColour, 0, 0, 199, 0); }

// Up on the screen in the bar colour, its bar painted.
std::unique_ptr<ProgressWindow> shownWindow() {
    qv::test::BarPaintWatch watch;
    auto progress = std::make_unique<ProgressWindow>();
    progress->SetColor(kBar);
    progress->show();
    EXPECT_TRUE(QTest::qWaitFor([&watch] { return !watch.paints.empty(); }));
    return progress;
}

TEST(ProgressWindow, FillsTwoPixelsPerPercent) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    qv::app::ProgressWindow progress;
    progress.caption()->setText(QStringLiteral("Initializing sound effects..."));
    progress.SetTextColor(Qt::black);
    progress.SetColor(kBar);
    progress.show();
    progress.SetPercent(37);
    const QImage& image = progress.bar();
    // Columns 0..73 are filled, 74 on are not (the text lies in the middle).
    EXPECT_EQ(qv::test::colourAt(image, 0, 1), kBarColour);
    EXPECT_EQ(qv::test::colourAt(image, 73, 1), kBarColour);
    EXPECT_NE(qv::test::colourAt(image, 74, 1), kBarColour);
    EXPECT_EQ(filled(image), 74);
    EXPECT_EQ(progress.percent(), 37);
    qv::test::saveWindowShot(progress, "ProgressWindow_37_percent");

    const int32_t draws = progress.drawCount();
    progress.SetPercent(37);
    EXPECT_EQ(progress.drawCount(), draws);
    // Within a frame of the last picture it waits for the event loop.
    progress.SetPercent(100);
    EXPECT_TRUE(QTest::qWaitFor([&progress] { return filled(progress.bar()) == 200; }));
    progress.ResetDisplay();
    EXPECT_EQ(progress.percent(), 0);
    EXPECT_EQ(qv::test::countColour(progress.bar(), kBarColour), 0);
}

// An operation reports far faster than a screen shows pictures, outside
// the event loop: the bar moves while it runs, but is drawn at most once a
// frame; the last report waits for the event loop, and a report of what is
// drawn draws nothing.
TEST(ProgressWindow, ReportsComeOnTheScreenAtMostOnceAFrame) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    auto progress = shownWindow();
    qv::test::BarPaintWatch watch;
    QSignalSpy painted(progress.get(), &ProgressWindow::painted);
    const int32_t before = progress->drawCount();
    QElapsedTimer running;
    running.start();
    // A report every quarter of a frame or so, over six frames at least.
    for (int32_t percent = 1; percent <= 100; ++percent) {
        const qint64 due = std::max<qint64>(percent * 6 * ProgressWindow::kFrameMs / 100, running.elapsed());
        while (running.elapsed() < due) {
        }
        progress->SetPercent(percent);
    }
    const qint64 elapsed = running.elapsed();
    const int32_t draws = progress->drawCount() - before;
    EXPECT_EQ(progress->percent(), 100);
    EXPECT_LE(draws, 1 + elapsed / ProgressWindow::kFrameMs) << "in " << elapsed << " ms";
    EXPECT_GE(draws, 2) << "the bar moves while the operation runs";
    EXPECT_EQ(static_cast<int32_t>(watch.paints.size()), draws) << "each drawing on the screen at once";
    EXPECT_EQ(painted.count(), draws) << "each painting told";
    for (const qv::test::BarPaintWatch::Paint& paint : watch.paints) EXPECT_TRUE(paint.exposed);
    EXPECT_TRUE(QTest::qWaitFor([&progress] { return filled(progress->bar()) == 200; }, 1000));
    const int32_t drawn = progress->drawCount();
    progress->SetPercent(100);
    QTest::qWait(2 * ProgressWindow::kFrameMs);
    EXPECT_EQ(progress->drawCount(), drawn);
}

// A frame after the last picture a report is drawn at once; right after
// that picture, the next one waits.
TEST(ProgressWindow, AReportAFrameAfterTheLastPictureIsDrawnAtOnce) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    auto progress = shownWindow();
    progress->SetPercent(10);
    ASSERT_TRUE(QTest::qWaitFor([&progress] { return filled(progress->bar()) == 20; }));
    QTest::qWait(ProgressWindow::kFrameMs + 4);
    const int32_t drawn = progress->drawCount();
    progress->SetPercent(11);
    EXPECT_EQ(progress->drawCount(), drawn + 1);
    EXPECT_EQ(filled(progress->bar()), 22);
    progress->SetPercent(12);
    EXPECT_EQ(progress->drawCount(), drawn + 1);
    EXPECT_EQ(filled(progress->bar()), 22);
    EXPECT_EQ(progress->percent(), 12);
}

// A percentage still waiting is on the screen before the window goes.
TEST(ProgressWindow, TheLastPercentageIsOnTheScreenBeforeTheWindowGoes) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    auto progress = shownWindow();
    qv::test::BarPaintWatch watch;
    progress->SetPercent(10);
    progress->SetPercent(60);
    progress.reset();
    ASSERT_FALSE(watch.paints.empty());
    EXPECT_TRUE(watch.paints.back().exposed);
    EXPECT_EQ(filled(watch.paints.back().bar), 120);
}

// Hidden (a question in front), the window draws none of the reports; shown
// again, it shows the last one.
TEST(ProgressWindow, AHiddenWindowShowsTheLastPercentageWhenShownAgain) {
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    auto progress = shownWindow();
    progress->SetPercent(10);
    progress->hide();
    const int32_t drawn = progress->drawCount();
    for (int32_t percent = 11; percent <= 40; ++percent) progress->SetPercent(percent);
    QTest::qWait(2 * ProgressWindow::kFrameMs);
    EXPECT_EQ(progress->drawCount(), drawn) << "nothing drawn unseen";
    qv::test::BarPaintWatch watch;
    progress->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress.get()));
    ASSERT_TRUE(QTest::qWaitFor([&watch] { return !watch.paints.empty(); }));
    EXPECT_EQ(filled(watch.paints.front().bar), 80);
    EXPECT_EQ(progress->drawCount(), drawn + 1);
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
