#include <QScrollBar>
#include <filesystem>
#include <string>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "engine/rungcore.h"
#include "tests/app/editing/clipboard/copy_data_bytes.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::ShellTest;

// A default template named in the settings is pasted into the first new
// diagram at start-up, at the top left, and the panes are left where a new
// diagram starts: the pasted block stays in view.
TEST_F(ShellTest, TheFirstNewDiagramGetsTheDefaultTemplateInView) {
    const std::filesystem::path templ = folder.file("default.tpl");
    const std::vector<uint8_t> bytes = qv::test::contactAndCoilFile();
    qv::test::writeBytes(templ, std::string(bytes.begin(), bytes.end()));
    const std::filesystem::path config = folder.path() / "config";
    std::filesystem::create_directories(config);
    qv::test::writeBytes(config / "Quellorvane.INI",
                         "[New Diagram]\r\nTemplate File=" + templ.string() + "\r\nInclude Template=1\r\n");
    ASSERT_TRUE(start());
    app->files.saveSettings = [](qv::app::Application&) {};
    EXPECT_GT(GETLADINDEXSYMBOLPTR(1, 1, 1) + GETLADINDEXSYMBOLPTR(1, 1, 2) + GETLADINDEXSYMBOLPTR(2, 1, 1) +
                  GETLADINDEXSYMBOLPTR(2, 1, 2),
              0)
        << "the template's cells are in the diagram";
    EXPECT_EQ(app->settings.NewDiagramIncludeTemplate, 1);
    window().show();
    EXPECT_EQ(window().vScroll(0)->value(), 0);
    EXPECT_EQ(window().hScroll(0)->value(), 0);
    qv::test::saveWindowShot(window(), "Startup_default_template");
}

}  // namespace
