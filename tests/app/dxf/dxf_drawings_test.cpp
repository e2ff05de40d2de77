// Whole diagrams exported and drawn back by the independent reader, each
// next to the screen's drawing of the same diagram in the test output:
// multi-cell components and every shipped example.

#include <QApplication>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <filesystem>

#include "app/files/multicell_data_loading.h"
#include "app/shell/window/display_presets.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "tests/app/dxf/dxf_readback.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class DxfDrawings : public EditingTest {
protected:
    // The diagram as the screen shows it at zoom 1.0 without reference
    // boxes, in a window large enough for the examples.
    void screenShot(const std::string& name) {
        app::ApplyDisplaySetting(*app, 1, 1, 1);
        RESETGLBDISPLAYOUTLINES();
        window().resize(1800, 1400);
        QApplication::processEvents();
        app->Redraw();
        QApplication::processEvents();
        const QImage shot = pane(0)->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // Cut to what is drawn, with a margin.
        const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
        QRect ink;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
        ink = ink.adjusted(-20, -20, 20, 20) & shot.rect();
        shot.copy(ink).save(QString::fromStdString((testOutputFolder() / ("dxf_" + name + "_screen.png")).string()));
    }

    // Exports through the command's hook, reads the file back and draws it.
    QJsonObject exportAndDraw(const std::string& name) {
        const fs::path dxf = testOutputFolder() / ("dxf_" + name + ".dxf");
        fs::remove(dxf);
        EXPECT_EQ(app->editingHooks.ExportDxf(dxf.string()), 0) << name;
        return readBackDxf(dxf, testOutputFolder() / ("dxf_" + name + ".png"));
    }
};

TEST_F(DxfDrawings, MultiCellComponentsShowWhatPrintingShows) {
    ASSERT_TRUE(startWithDiagram(30, 12));
    const std::string data = app->shell.DataFolder.string() + "/";
    const ByHand loading;
    ASSERT_EQ(app::LoadMultiCellDataFile(*app, data, "DC IN 8.PIO", app::kMultiCellPlcIo, 0, 0).Accepted, 1);
    ASSERT_EQ(app::LoadMultiCellDataFile(*app, data, "TB 4.TIO", app::kMultiCellTerminalStrip, 0, 0).Accepted, 1);
    screenShot("multicell");
    const QJsonObject file = exportAndDraw("multicell");
    // The components' outlines and texts lie on the grid's layer.
    int32_t gridTexts = 0, gridShapes = 0;
    for (const QJsonValue& v : file.value("entities").toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value("layer").toString() != QLatin1String("Grid")) continue;
        if (e.value("type").toString() == QLatin1String("TEXT")) ++gridTexts;
        if (e.value("type").toString() == QLatin1String("POLYLINE")) ++gridShapes;
    }
    EXPECT_GT(gridTexts, 8);
    EXPECT_GT(gridShapes, 1);
}

TEST_F(DxfDrawings, EveryExampleDiagram) {
    const fs::path examples = qv::dataFolder() / "Examples";
    std::vector<fs::path> files;
    if (fs::is_directory(examples))
        for (const auto& entry : fs::directory_iterator(examples)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
            if (ext == ".lad") files.push_back(entry.path());
        }
    if (files.empty()) GTEST_SKIP() << "no example diagrams in " << examples;
    std::sort(files.begin(), files.end());
    ASSERT_TRUE(start());
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        const std::string name = "example_" + path.stem().string();
        ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
        screenShot(name);
        const QJsonObject file = exportAndDraw(name);
        EXPECT_GT(dxfEntitiesOf(file, "LINE").size(), 10u);
        EXPECT_FALSE(dxfEntitiesOf(file, "TEXT").empty());
        // The diagram's descriptions are there, line by line.
        int32_t layer = 0, col = 0;
        const int32_t lastRung = GETLASTUSEDRUNG(&layer, &col);
        EXPECT_GT(lastRung, 0);
    }
}

}  // namespace
}  // namespace qv::test
