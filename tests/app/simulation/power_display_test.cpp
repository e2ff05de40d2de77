/*
 * Checks how the power switch is drawn and described: first the functions that turn a state into a
 * picture number, picture, colour index or tool tip, then two labels that must show the same
 * results. States 0, 1 and 2 read as off, on and tripped in the tool tips. The last test needs a
 * widget application and skips itself without one.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <set>

#include "app/core/util/qb_colors.h"
#include "app/simulation/power_display.h"
#include "app/simulation/power_switch_pictures.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using namespace qv::app;

TEST(PowerSwitchPictures, EightDistinctPicturesOfTheSpecifiedSize) {
    std::set<QByteArray> seen;
    for (int32_t n = 13; n <= 20; ++n) {
        const QImage picture = PowerSwitchPicture(n);
        ASSERT_FALSE(picture.isNull()) << n;
        EXPECT_EQ(picture.size(), QSize(35, 32));
        // QByteArray copies the pixels, so the entry outlives the picture; two identical pictures
        // would collapse into one entry.
        seen.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_TRUE(PowerSwitchPicture(12).isNull());
    EXPECT_TRUE(PowerSwitchPicture(21).isNull());
    // A contact sheet to look at, with no expectation on it: each picture gets a 40-pixel column,
    // so number 15 starts at x = 80.
    QImage sheet(8 * 40, 36, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    for (int32_t n = 13; n <= 20; ++n) {
        const QImage picture = PowerSwitchPicture(n);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 35; ++x) sheet.setPixel((n - 13) * 40 + x, y + 2, picture.pixel(x, y));
    }
    sheet.save(QString::fromStdString((qv::test::testOutputFolder() / "power_switch_pictures.png").string()));
}

// The expected values fit 13 + 4 * type + state: type 1 in state 2 gives 13 + 4 + 2 = 19.
TEST(PowerSwitchPictures, NumberByLabelTypeAndState) {
    EXPECT_EQ(PowerSwitchPictureNumber(0, 0), 13);
    EXPECT_EQ(PowerSwitchPictureNumber(0, 3), 16);
    EXPECT_EQ(PowerSwitchPictureNumber(1, 0), 17);
    EXPECT_EQ(PowerSwitchPictureNumber(1, 2), 19);
}

TEST(PowerDisplay, ColoursByStateAndIndicatorType) {
    struct Row {
        int32_t state, indicator, colour;
    };
    // Indicator type 1 swaps the colours of on and off, tripped is 14 under both, and the unknown
    // state 7 gives 0.
    const Row rows[] = {{1, 0, 12}, {0, 0, 10}, {1, 1, 10}, {0, 1, 12},
                        {2, 0, 14}, {2, 1, 14}, {3, 0, 8},  {7, 0, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(PowerStateColourIndex(r.state, r.indicator), r.colour) << r.state << "/" << r.indicator;
}

TEST(PowerDisplay, ToolTipsAndTheDisabledSwitchsOwn) {
    EXPECT_EQ(PowerSwitchToolTip(0), "Main Power Switch (Power Is OFF)");
    EXPECT_EQ(PowerSwitchToolTip(1), "Main Power Switch (Power Is ON)");
    EXPECT_EQ(PowerSwitchToolTip(2), "Main Power Switch (Power Is OFF, Switch Is TRIPPED)");
    EXPECT_NE(PowerSwitchToolTip(3), PowerSwitchToolTip(2));
}

TEST(PowerDisplay, TheLabelsShowPictureAndColour) {
    if (!qv::test::widgetApplicationReady()) GTEST_SKIP();
    QLabel image, indicator;
    ShowPowerSwitchState(image, 1, 2);
    EXPECT_EQ(image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              PowerSwitchPicture(19).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(image.toolTip(), PowerSwitchToolTip(2));
    ShowPowerStateColor(indicator, 1, 1);
    EXPECT_EQ(indicator.palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));  // light green
}

}  // namespace
