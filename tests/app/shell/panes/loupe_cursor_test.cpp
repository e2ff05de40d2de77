/*
 * Drives the magnifier in the shell's tool bar and checks its picture pixel by pixel against the
 * diagram window's back buffer. A poll of the pointer, made by hand with a chosen position and
 * widget, sets the tracked window and spot; the loupe then copies the surroundings of that spot
 * enlarged. The picture is a copy, so a test that alters the buffer sees the change only after
 * something makes the loupe read it again. Mouse button and key state is shared by the program, so
 * a test that sets it clears it after the one tick that needs it.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/zoom_controls.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/hand_ticked_shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::app::LoupeCursor;
using qv::test::HandTickedShellTest;

class LoupeCursorTest : public HandTickedShellTest {
protected:
    LoupeCursor& loupe() { return *find<LoupeCursor>("LoupeCursor81"); }
    qv::app::DiagramWindow* pane() { return window().diagramWindow(0); }
    const QImage& buffer() { return *pane()->backBufferImage(); }
    // A normally open contact in rung 3, column 2; the middle of its box.
    QPoint drawContact() { return drawSymbol(3, 1, 2, CLASS_CONTACT_NO); }
    // Names both the position and the widget under it, so the result does not depend on where the
    // real pointer is.
    void tickAt(QWidget* under, QPoint local) {
        qv::app::PollDiagramWindowsAt(*app, under->mapToGlobal(local), under);
    }
};

TEST_F(LoupeCursorTest, StartUpGivesItItsPlaceWindowsAndColoursAndEnablesIt) {
    LoupeCursor& l = loupe();
    EXPECT_EQ(l.parentWidget()->objectName(), QStringLiteral("pnlToolBar(6)"));
    // 30 and 1095 twips.
    EXPECT_EQ(l.geometry(), QRect(2, 2, 73, 73));
    EXPECT_EQ(l.BackColor(), QColor(Qt::white));
    EXPECT_EQ(l.OutsideColor(), QColor(Qt::white));
    EXPECT_EQ(l.CrosshairWidth(), 1);
    EXPECT_TRUE(l.ShowCrosshair());
    EXPECT_EQ(l.FirstWindow(), window().diagramWindow(0));
    EXPECT_EQ(l.SecondWindow(), window().diagramWindow(1));
    EXPECT_EQ(l.FirstTextBox(), find("Text1(0)"));
    EXPECT_EQ(l.SecondTextBox(), find("Text1(1)"));
    // Two failed lookups would also compare equal above, so the box must really exist.
    EXPECT_NE(l.FirstTextBox(), nullptr);
    EXPECT_EQ(l.FollowPointer(), 1);
    EXPECT_TRUE(l.isEnabled());
    // Before the end of start-up it is disabled.
    qv::app::SetUpLoupeCursor(window());
    // Set-up run again leaves an enabled loupe disabled, so the enabling seen above comes from a
    // later step of start-up.
    EXPECT_FALSE(l.isEnabled());
}

TEST_F(LoupeCursorTest, ThePointerOverASymbolShowsItsPixelsThreeTimesLarger) {
    const QPoint spot = drawContact();
    tickAt(pane(), spot);
    EXPECT_EQ(loupe().trackedWindow(), 0);
    EXPECT_EQ(loupe().trackedSpot(), spot);
    const QImage& picture = loupe().picture();
    ASSERT_EQ(picture.size(), QSize(73, 73));
    // Pixels 35..37 show the spot, 38..40 the pixel right of it, and so on;
    // the crosshair runs along row and column 36.
    int differentFromWhite = 0;
    // The samples stay inside the 73 pixels: dx = -9 begins at x = 35 - 27 = 8, and dx = 9 with k
    // = 2 ends at 64.
    for (int dy = -8; dy <= 8; dy += 4) {
        for (int dx = -9; dx <= 9; dx += 3) {
            const QRgb expected = buffer().pixel(spot + QPoint(dx, dy)) | 0xFF000000u;
            for (int k : {0, 2}) {
                const int x = 35 + 3 * dx + k, y = 35 + 3 * dy + k;
                EXPECT_EQ(picture.pixel(x, y), expected) << dx << "," << dy << " k " << k;
            }
            // Counts dark samples, since blank paper compared with blank paper would match as
            // well.
            if (qGray(expected) < 200) ++differentFromWhite;
        }
    }
    EXPECT_GT(differentFromWhite, 0);  // the symbol really is in the picture
    // The crosshair inverts what lies under it, away from the spot.
    const QRgb under = buffer().pixel(spot + QPoint(-10, 0)) | 0xFF000000u;
    // Ten pixels left of the spot fill columns 5 to 7, so 36 - 30 = 6 is their middle. The
    // exclusive or flips the colour and leaves the alpha opaque.
    EXPECT_EQ(picture.pixel(36 - 30, 36), under ^ 0x00FFFFFFu);
    qv::test::saveWindowShot(*find("pnlToolBar(6)"), "LoupeCursor81_over_a_contact");
    qv::test::saveWindowShot(*find("pnlToolBar(11)"), "LoupeCursor81_in_the_tool_bar");
}

TEST_F(LoupeCursorTest, PastTheWindowsEdgeItShowsTheOutsideColour) {
    tickAt(pane(), QPoint(0, 0));
    const QImage& picture = loupe().picture();
    // Left of and above the window's first pixel.
    EXPECT_EQ(picture.pixel(2, 2), QColor(Qt::white).rgb());
    EXPECT_EQ(picture.pixel(35, 35), buffer().pixel(0, 0) | 0xFF000000u);
}

TEST_F(LoupeCursorTest, ItFollowsOnlyTheDiagramWindowsAndTheirTextBoxes) {
    tickAt(pane(), QPoint(40, 50));
    // A tool bar is no place to track, so the last spot must stay.
    tickAt(find("pnlToolBar(11)"), QPoint(5, 5));
    EXPECT_EQ(loupe().trackedSpot(), QPoint(40, 50));
    // The pointer over an open text box still magnifies the window.
    QWidget* box = find("Text1(0)");
    box->setGeometry(100, 100, 60, 20);
    box->show();
    // The box stands at (100, 100), so its point (5, 5) is expected as (105, 105) in the window's
    // coordinates.
    loupe().TrackPointer(box->mapToGlobal(QPoint(5, 5)), box);
    EXPECT_EQ(loupe().trackedWindow(), 0);
    EXPECT_EQ(loupe().trackedSpot(), QPoint(105, 105));
    box->hide();
}

TEST_F(LoupeCursorTest, ARefreshTakesTheChangedDiagramAtTheSameSpot) {
    tickAt(pane(), QPoint(60, 60));
    QImage* image = pane()->backBufferImage();
    // Written straight into the buffer without a redraw, so the loupe has no notice of it.
    image->setPixel(60, 60, qRgb(255, 0, 0));
    tickAt(pane(), QPoint(60, 60));  // the same spot: no new picture
    EXPECT_NE(loupe().picture().pixel(35, 35), qRgb(255, 0, 0));
    loupe().Refresh();
    EXPECT_EQ(loupe().picture().pixel(35, 35), qRgb(255, 0, 0));
    // A handled press refreshes it too.
    image->setPixel(60, 60, qRgb(0, 0, 255));
    pane()->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != pane()) GTEST_SKIP() << "the offscreen window took no focus";
    int presses = 0;
    // This hook only counts, so the press draws nothing over the blue pixel.
    app->editingHooks.DiagramMouseDown = [&](int32_t, QPoint, int32_t, bool) { ++presses; };
    qvInputSetMouseButtons(QV_MOUSE_LEFT);
    // The spot has not moved, so a new picture can come only from the press.
    tickAt(pane(), QPoint(60, 60));
    qvInputSetMouseButtons(0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(loupe().picture().pixel(35, 35), qRgb(0, 0, 255));
}

TEST_F(LoupeCursorTest, HeldEscapeRefreshesIt) {
    tickAt(pane(), QPoint(60, 60));
    pane()->backBufferImage()->setPixel(60, 60, qRgb(0, 255, 0));
    qvInputSetKeyDown(27, 1);
    // With the pointer off the diagram, the refresh must use the spot tracked before.
    tickAt(find("pnlToolBar(11)"), QPoint(5, 5));
    qvInputSetKeyDown(27, 0);
    EXPECT_EQ(loupe().picture().pixel(35, 35), qRgb(0, 255, 0));
}

TEST_F(LoupeCursorTest, DisabledItShowsOnlyItsBackground) {
    drawContact();
    loupe().SetBackColor(QColor(200, 200, 255));
    loupe().setEnabled(false);
    tickAt(pane(), QPoint(120, 140));
    const QImage& picture = loupe().picture();
    // Equal counts mean one colour throughout, with no crosshair either.
    EXPECT_EQ(qv::test::countColour(picture, qv::test::colourAt(picture, 0, 0)), 73 * 73);
    EXPECT_EQ(picture.pixel(0, 0), QColor(200, 200, 255).rgb());
    qv::test::saveWindowShot(*find("pnlToolBar(6)"), "LoupeCursor81_disabled");
    loupe().setEnabled(true);
    // No tick comes between, so enabling must itself bring the picture back.
    EXPECT_NE(qv::test::countColour(loupe().picture(), qv::test::colourAt(loupe().picture(), 0, 0)), 73 * 73);
}

}  // namespace
