/*
 * Drives the two colour palette dialogs through real mouse events and checks both what they paint
 * and what they hand back. Each test fills a dialog with Setup, shows it, then reads its labels,
 * pictures and result fields. Child widgets are found by object names such as "Label1(0)", so
 * renaming one breaks the lookup. Swatch positions are worked out from the layout rather than
 * asked of the picture, so a change of margin, gap or swatch size has to be carried into the
 * numbers here.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/core/util/qb_colors.h"
#include "app/editing/dialogs/color_palette_dialog.h"
#include "app/editing/dialogs/dialog_support.h"
#include "app/editing/dialogs/swatch_picture.h"
#include "app/editing/dialogs/xfmr_color_palette_dialog.h"
#include "app/editing/menus/power_commands.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using qv::app::ColorPaletteDialog;
using qv::app::SwatchPicture;
using qv::app::XfmrColorPaletteDialog;

// Packs red into the lowest byte and blue into the third, the order QBColor results are compared
// in: pure red gives 255, pure blue 16711680.
int32_t pixel(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16;
}

class PaletteDialogs : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no widget is built without an
    // application.
    void SetUp() override {
        if (!qv::test::widgetApplicationReady()) GTEST_SKIP() << "no widget application";
    }
};

// The power point's palette: sixteen swatches of 24 x 24 pixels, a pixel
// apart, three pixels in, each outlined in black and filled with its colour.
TEST_F(PaletteDialogs, ThePowerPointPaletteShowsSixteenSwatchesOf24PixelsAPixelApart) {
    ColorPaletteDialog dialog;
    POWERPOINT point{};
    // Set 3 with index 2 gives the caption "3B" expected below.
    point.SetNumber = 3;
    point.IndexInSet = 2;
    point.ColorIndex = 12;
    dialog.Setup(QStringLiteral("Power Flow Color Selection"), qv::app::PowerPointCaption(point),
                 qv::app::PowerPointSwatches(), point.ColorIndex);
    dialog.SetPalette();
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Power Flow Color Selection"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("SSPanel1(0)"))->text(), QStringLiteral("Power Point: 3B"));
    EXPECT_EQ(qv::app::ShownColour(dialog.findChild<QLabel*>(QStringLiteral("Label1(0)"))), 12);
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("SSPanel2(1)"))->isEnabled()) << "no new colour yet";
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint) << "no close box";

    SwatchPicture* picture = dialog.picture();
    // Comes to 205 x 55: eight swatches and seven gaps across, two rows and one gap down, with a
    // margin of 3 on each side.
    EXPECT_EQ(picture->size(), QSize(3 + 8 * 24 + 7 + 3, 3 + 2 * 24 + 1 + 3));
    const QImage image = picture->pixmap().toImage();
    // The corner lies in the margin, so it supplies the background colour that the gaps are
    // compared with.
    const int32_t face = pixel(image, 0, 0);
    for (int32_t j = 0; j < 16; ++j) {
        // The step is 25, a swatch plus its gap: swatch 9 is column 1 of row 1, so it starts at
        // (28, 28).
        const int left = 3 + (j % 8) * 25, top = 3 + (j / 8) * 25;
        EXPECT_EQ(pixel(image, left + 12, top + 12), qv::app::QBColor(j)) << "swatch " << j;
        EXPECT_EQ(pixel(image, left, top + 12), 0) << "outline of " << j;
        EXPECT_EQ(pixel(image, left + 23, top + 23), 0) << "last pixel of " << j;
        // The last column is followed by the margin, not by a gap.
        if (j % 8 != 7) {
            EXPECT_EQ(pixel(image, left + 24, top + 12), face) << "gap after " << j;
        }
    }
    EXPECT_EQ(pixel(image, 3 + 12, 3 + 24), face) << "gap between the rows";
    qv::test::saveWindowShot(dialog, "dialog_color_palette");

    // A press picks the swatch and outlines it in white until the release.
    const QPoint swatch9(3 + 25 + 12, 3 + 25 + 12);
    // Press and release are sent separately so the white outline can be read in between.
    QTest::mousePress(picture, Qt::LeftButton, {}, swatch9);
    EXPECT_EQ(dialog.New_Color_Index, 9);
    EXPECT_EQ(pixel(picture->pixmap().toImage(), 3 + 25, 3 + 25 + 5), qv::app::QBColor(15));
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("SSPanel2(1)"))->isEnabled());
    EXPECT_EQ(qv::app::ShownColour(dialog.findChild<QLabel*>(QStringLiteral("Label1(1)"))), 9);
    qv::test::saveWindowShot(dialog, "dialog_color_palette_pressed");
    QTest::mouseRelease(picture, Qt::LeftButton, {}, swatch9);
    EXPECT_EQ(pixel(picture->pixmap().toImage(), 3 + 25, 3 + 25 + 5), 0) << "the outline goes with the release";
    // Between the swatches nothing is picked.
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(3 + 24, 10));
    // The press at x = 27 falls after swatch 0, which ends at 26, and before swatch 1, which
    // starts at 28, so the earlier pick stands.
    EXPECT_EQ(dialog.New_Color_Index, 9);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    EXPECT_EQ(dialog.Form_Canceled, 0);
}

TEST_F(PaletteDialogs, CancellingThePaletteSaysSo) {
    ColorPaletteDialog dialog;
    dialog.Setup(QStringLiteral("Power Flow Color Selection"), QStringLiteral("Power Point: 1A"),
                 qv::app::PowerPointSwatches(), 12);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(1)")), Qt::LeftButton);
    EXPECT_EQ(dialog.Form_Canceled, 1);
    EXPECT_EQ(dialog.Form_Loaded, 0);
    // Nothing was picked; 0 could not say so, being itself a swatch index.
    EXPECT_EQ(dialog.New_Color_Index, -1);
}

TEST_F(PaletteDialogs, TheTransformerPaletteHasAGroupPerSecondaryPointAndNoMiddleOneForTwoWires) {
    struct Case {
        int32_t style, winding;
        bool middle;
        const char* shot;
    } cases[] = {{6, 0, true, "dialog_xfmr_color_palette_three_phase"},
                 {5, 2, true, "dialog_xfmr_color_palette_centre_tapped"},
                 {4, 1, false, "dialog_xfmr_color_palette_two_wire"}};
    for (const Case& c : cases) {
        XfmrColorPaletteDialog dialog;
        dialog.Setup(QStringLiteral("Transformer Power Flow Color Selection"), qv::app::TransformerSwatches(), 12, 11,
                     10, c.style, c.winding);
        for (int32_t i = 0; i < 3; ++i) dialog.SetPalette(i);
        dialog.show();
        // A child widget counts as visible only once its window is shown, so this check has to
        // follow show().
        EXPECT_EQ(dialog.group(1)->isVisible(), c.middle) << c.style;
        EXPECT_EQ(dialog.picture(0)->size(), QSize(3 + 8 * 12 + 7 + 3, 3 + 2 * 12 + 1 + 3));
        EXPECT_EQ(qv::app::ShownColour(dialog.findChild<QLabel*>(QStringLiteral("Label1(2)"))), 10);
        qv::test::saveWindowShot(dialog, c.shot);
        if (!c.middle) continue;
        // Swatch 1 of the third group: blue (1) for the third point only.
        QTest::mouseClick(dialog.picture(2), Qt::LeftButton, {}, QPoint(3 + 13 + 6, 3 + 6));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
        EXPECT_EQ(dialog.Form_Canceled, 0);
        // The groups that were not clicked return the colours given to Setup.
        EXPECT_EQ(dialog.Ret_ColorIndex1, 12);
        EXPECT_EQ(dialog.Ret_ColorIndex2, 11);
        // The click at (22, 9) hits swatch 1, which starts at x = 16 because 12-pixel swatches
        // step by 13.
        EXPECT_EQ(dialog.Ret_ColorIndex3, 1);
    }
}

}  // namespace
