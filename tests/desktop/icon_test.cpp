#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/desktop/installed_prefix.h"
#include "tests/support/temp_folder.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::test::desktop;

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

fs::path bitmapIcon(int size) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return installedShare() / "icons" / "hicolor" / folder / "apps" / "quellorvane.png";
}

QImage loadIcon(int size) { return QImage(QString::fromStdString(bitmapIcon(size).string())); }

// A point of the 64-unit drawing at the bitmap's scale.
QColor at(const QImage& icon, double x, double y) {
    const double scale = icon.width() / 64.0;
    return icon.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

TEST(ProgramIcon, ScalableIconIsTheAuthoredOne) {
    EXPECT_EQ(qv::test::readBytes(installedShare() / "icons/hicolor/scalable/apps/quellorvane.svg"),
              qv::test::readBytes(qv::test::sourceFolder() / "desktop" / "quellorvane.svg"));
}

// Each size is drawn from the scalable icon: a rounded blue tile on a clear
// ground, the white rails, the rung in green.
TEST(ProgramIcon, EverySizeShowsTheTile) {
    for (const int size : kSizes) {
        SCOPED_TRACE(size);
        const QImage icon = loadIcon(size);
        ASSERT_FALSE(icon.isNull()) << bitmapIcon(size);
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(icon.pixelColor(size - 1, size - 1).alpha(), 0);
        const QColor tile = at(icon, 32, 16);
        EXPECT_EQ(tile.alpha(), 255);
        EXPECT_GT(tile.blue(), tile.red() + 60);
        if (size < 32) continue;  // thinner strokes than a pixel are blended away
        const QColor rail = at(icon, 11, 20);
        EXPECT_GT(std::min({rail.red(), rail.green(), rail.blue()}), 200);
        const QColor rung = at(icon, 15, 32);
        EXPECT_GT(rung.green(), rung.red() + 60);
        EXPECT_GT(rung.green(), rung.blue() + 60);
    }
}

// Every size side by side on a light and a dark panel, for a person to look
// at.
TEST(ProgramIcon, SheetOfAllSizes) {
    const int width = 24 + [] {
        int total = 0;
        for (const int size : kSizes) total += size + 24;
        return total;
    }();
    QImage sheet(width, 2 * (256 + 48), QImage::Format_ARGB32);
    QPainter painter(&sheet);
    painter.fillRect(0, 0, width, 256 + 48, QColor(0xf4, 0xf4, 0xf4));
    painter.fillRect(0, 256 + 48, width, 256 + 48, QColor(0x2e, 0x34, 0x36));
    for (int panel = 0; panel < 2; ++panel) {
        int x = 24;
        for (const int size : kSizes) {
            painter.drawImage(x, panel * (256 + 48) + 24 + 256 - size, loadIcon(size));
            x += size + 24;
        }
    }
    painter.end();
    EXPECT_TRUE(sheet.save(QString::fromStdString((qv::test::testOutputFolder() / "program_icon_sizes.png").string())));
}

}  // namespace
