/*
 * Starts the program on settings files whose numbers are out of range and checks that it still
 * comes up in a usable state. Each pass writes Quellorvane.INI before start(), since the settings
 * are read there, and destroys the app at its end so that the next pass starts afresh. The first
 * test plants a single tip number; the second has the program write its own file and overwrites
 * every number in it.
 */
#include <QApplication>

#include <cctype>
#include <filesystem>
#include <string>

#include "app/files/ini_file.h"
#include "app/files/settings_file.h"
#include "app/shell/window/application.h"
#include "app/shell/window/document_files.h"
#include "engine/rungcore.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/shell/start_up_tips.h"

namespace {

using qv::test::ShellTest;
using qv::test::startWithTips;
using qv::test::tipFolder;

std::filesystem::path configFile(const qv::test::TempFolder& folder) {
    const std::filesystem::path config = folder.path() / "config";
    std::filesystem::create_directories(config);
    return config / "Quellorvane.INI";
}

// A stored tip number the tips cannot have starts the tips from the first
// one, after the warning about the settings file.
TEST_F(ShellTest, ALastTipIndexOutsideTheTipsStartsNormally) {
    for (const char* stored : {"2147483647", "-5"}) {
        SCOPED_TRACE(stored);
        qv::test::writeBytes(configFile(folder), std::string("[Daily Tips]\r\nLast Tip Index=") + stored + "\r\n");
        ASSERT_TRUE(start());
        // Keeps this run from writing its settings over the planted file.
        app->files.saveSettings = [](qv::app::Application&) {};
        EXPECT_EQ(app->settings.LastTipIndex, 0);
        const QString shown = startWithTips(*app, tipFolder(folder));
        EXPECT_TRUE(shown.contains(QStringLiteral("(1 of 2)"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("First tip"))) << shown.toStdString();
        // Showing the first tip moves the index from 0 to 1.
        EXPECT_EQ(app->settings.LastTipIndex, 1);
        app.reset();
    }
}

// Every number the program writes to its settings file, put back at its
// type's largest and at its smallest value: the program still starts to a
// usable new diagram.
TEST_F(ShellTest, EveryNumberAtItsExtremesStillStarts) {
    ASSERT_TRUE(start());
    app->files.saveSettings = [](qv::app::Application&) {};
    qv::app::SettingsEnvironment environment = qv::app::SettingsEnvironmentOf(*app);
    qv::app::SettingsHost quiet;
    qv::app::SettingsContext context{app->settings, environment, quiet};
    // Calls the writer directly, as the app's own hook was just emptied. Both passes below damage
    // this one text, so the second doesn't build on the first.
    ASSERT_EQ(qv::app::SaveSettings(context), 0);
    const std::string written = qv::test::readBytes(environment.SettingsFilePath);
    app.reset();

    for (const char* extreme : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(extreme);
        // Every value that starts like a number becomes the extreme.
        std::string damaged;
        size_t numbers = 0;
        size_t at = 0;
        while (at < written.size()) {
            size_t end = written.find('\n', at);
            // A last line without a newline runs to the end of the text; at then passes the size
            // and the loop stops.
            if (end == std::string::npos) end = written.size();
            std::string line = written.substr(at, end - at);
            const size_t equals = line.find('=');
            if (equals != std::string::npos) {
                const std::string value = line.substr(equals + 1);
                const size_t first = value.find_first_not_of(' ');
                if (first != std::string::npos &&
                    (std::isdigit(static_cast<unsigned char>(value[first])) || value[first] == '-')) {
                    // Everything after '=' is replaced, the carriage return too, so it is put
                    // back: "Rungs= 77\r" becomes "Rungs=2147483647\r". Other lines keep their
                    // own.
                    line = line.substr(0, equals + 1) + extreme + "\r";
                    ++numbers;
                }
            }
            damaged += line + "\n";
            at = end + 1;
        }
        // Guards against a pass that damaged next to nothing and so would prove nothing.
        ASSERT_GT(numbers, 100u);
        qv::test::writeBytes(configFile(folder), damaged);
        host.clearRecords();
        ASSERT_TRUE(start());
        app->files.saveSettings = [](qv::app::Application&) {};
        EXPECT_FALSE(host.messageBoxes().empty()) << "the settings file is reported";
        DIAGRAMSIZE size{};
        GETDLLDIAGRAMSIZESTRUCTURE(&size);
        // The same sizes are expected from the largest and the smallest value.
        EXPECT_EQ(size.MaxRungs, 50);
        EXPECT_EQ(size.MaxCols, 15);
        EXPECT_EQ(app->settings.LogMaxLines, 5000);
        const QString shown = startWithTips(*app, tipFolder(folder));
        // With TipsAtStartup at 0 no tip text is required, so it is checked only otherwise.
        if (app->settings.TipsAtStartup != 0) {
            EXPECT_TRUE(shown.contains(QStringLiteral("First tip")));
        }
        window().show();
        // Lets the shown window handle its pending events, so that trouble in laying out or
        // painting comes up within this pass.
        QApplication::processEvents();
        window().hide();
        app.reset();
    }
}

}  // namespace
