// A file chosen in an open dialog that is a symbolic link leading to no file
// (a loop of links, a link to a file that does not exist) reaches the
// command, as a name on the command line does (the dialog takes it:
// file_dialog.h); every command that reads the chosen file then tells what
// stands there in the words every reader shares, with OK alone.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/files/layout_format_file.h"
#include "app/files/picture_files.h"
#include "app/shell/window/menu_commands.h"
#include "app/simulation/log_window.h"
#include "app/simulation/run_interface.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::app;

class BrokenLinksOpened : public qv::test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        app->editingHooks.ChooseFile = [this](QWidget*, const FileDialogRequest&) { return choice(); };
    }

    FileDialogResult choice() const {
        FileDialogResult chosen;
        chosen.Cancel = 0;
        chosen.RetPath = chosen_.parent_path().string() + "/";
        chosen.RetName = chosen_.filename().string();
        return chosen;
    }

    struct Reader {
        const char* what;
        const char* name;
        std::function<void(const fs::path&)> open;
    };

    std::vector<Reader> readers() {
        return {
            {"File > Open, a diagram", "x.lad", [this](const fs::path& path) { app->files.openDiagramFile(*app, path); }},
            {"File > Open Legend", "x.LEG", [this](const fs::path&) { FileMenuCommand(*app, 3); }},
            {"a legend read into the diagram", "x.LEG",
             [this](const fs::path& path) { app->files.readNewDiagramLegend(*app, path); }},
            {"a layout file loaded", "x.DLF",
             [](const fs::path& path) {
                 int32_t code = 0;
                 std::string description;
                 FONTOPTIONS a{}, b{}, c{};
                 SYMBOLSIZE size{};
                 ReadLayoutFormatFile(code, path, description, a, b, c, size, "Arial");
             }},
            {"a template inserted", "x.TPL", [this](const fs::path&) { EditMenuCommand(*app, 14); }},
            {"a picture loaded", "x.BMP",
             [this](const fs::path& path) {
                 LoadPictureFile(app->shell.WorkFolder, path.string(), addObject(13, cellsBox(3, 3, 4, 4)));
             }},
            {"a log opened", "x.LOG",
             [this](const fs::path&) {
                 LogWindow& log = AttachRunInterface(*app).logWindow();
                 log.chooseFile = [this](const FileDialogRequest&) { return choice(); };
                 log.OpenLogFile();
             }},
        };
    }

    fs::path chosen_;
};

TEST_F(BrokenLinksOpened, EveryOpenCommandTellsWhatStandsAtTheChosenName) {
    for (const Reader& reader : readers()) {
        for (const bool loop : {true, false}) {
            SCOPED_TRACE(std::string(reader.what) + (loop ? ", a loop of links" : ", a link to nothing"));
            const qv::test::TempFolder top;
            chosen_ = top.path() / reader.name;
            if (loop) {
                fs::create_symlink("other", chosen_);
                fs::create_symlink(reader.name, top.path() / "other");
            } else {
                fs::create_symlink(top.path() / "gone" / reader.name, chosen_);
            }
            host.clearRecords();

            reader.open(chosen_);

            const std::string told = "The file '" + chosen_.string() + "' cannot be read: " +
                                     (loop ? "it is a loop of symbolic links." : "it is a link to a file that does not exist.");
            ASSERT_EQ(host.messageBoxes().size(), 1u);
            const auto& box = host.messageBoxes()[0];
            EXPECT_NE(box.text.find(told), std::string::npos) << box.text;
            EXPECT_EQ(box.style & 0xF, qv::mb::kOk) << "OK alone";
            EXPECT_TRUE(fs::is_symlink(chosen_));
        }
    }
}

// File > Delete A File, given a link that leads to no file, asks as for any
// file and deletes the link, nothing else.
TEST_F(BrokenLinksOpened, DeleteAFileTakesALinkThatLeadsToNoFile) {
    const qv::test::TempFolder top;
    chosen_ = top.path() / "loop.lad";
    fs::create_symlink("other.lad", chosen_);
    fs::create_symlink("loop.lad", top.path() / "other.lad");
    host.answerNext(qv::mb::kIdYes);
    FileMenuCommand(*app, 7);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Are you sure you want to delete the file \"" + chosen_.string() + "\"?");
    EXPECT_FALSE(fs::exists(fs::symlink_status(chosen_)));
    EXPECT_TRUE(fs::is_symlink(top.path() / "other.lad"));
}

}  // namespace
