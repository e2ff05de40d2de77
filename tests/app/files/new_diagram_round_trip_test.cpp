#include <filesystem>
#include <string>

#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::ShellTest;

// A diagram saved by the program, opened and saved again is the same file,
// byte for byte, also when it is the program's new diagram with nothing in
// it but what the settings give every new diagram.
class NewDiagramRoundTrip : public ShellTest {};

TEST_F(NewDiagramRoundTrip, SaveOpenSaveGivesTheSameBytes) {
    ASSERT_TRUE(start());
    app->files.saveSettings = [](qv::app::Application&) {};
    app->NewDiagramFromDefaults(0, 1);
    const std::filesystem::path path = savedDiagram("fresh.lad");
    const std::string first = qv::test::readBytes(path);
    ASSERT_EQ(app->files.openDiagramFile(*app, path.string()), 0);
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    const std::string second = qv::test::readBytes(path);
    ASSERT_EQ(first.size(), second.size());
    size_t differ = 0;
    for (size_t i = 0; i < first.size(); ++i)
        if (first[i] != second[i]) {
            if (differ < 20) ADD_FAILURE() << "byte " << i << ": " << int(uint8_t(first[i])) << " then " << int(uint8_t(second[i]));
            ++differ;
        }
    EXPECT_EQ(differ, 0u);
}

}  // namespace
