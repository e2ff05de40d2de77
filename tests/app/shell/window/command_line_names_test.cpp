// A diagram named on the command line, however it is named there (a bare
// name, ./, a folder below or above, whole, through a link): the document
// holds that file's whole name, Save writes that very file in place without
// asking for a name, and the recent files list finds it again from a program
// working in another folder.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/util/path_text.h"
#include "app/core/widgets/file_dialog_state.h"
#include "app/shell/window/command_line.h"
#include "engine/rungcore.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/started_in.h"

namespace {

namespace fs = std::filesystem;
using qv::test::readBytes;
using qv::test::ShellTest;
using qv::test::StartedIn;

// The titles of the dialogs that opened while it lived, each closed at once.
class DialogsClosed {
public:
    DialogsClosed() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            titles.push_back(dialog->windowTitle().toStdString());
            dialog->reject();
        });
        timer_.start();
    }
    std::vector<std::string> titles;

private:
    QTimer timer_;
};

void writeDiagram(const fs::path& file, const std::string& description) {
    fs::create_directories(file.parent_path());
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.c_str(), description.c_str(), "", "");
    ASSERT_EQ(error, 0) << file;
}

TEST_F(ShellTest, ADiagramNamedOnTheCommandLineIsSavedInPlaceAndFoundFromElsewhere) {
    const fs::path top = fs::canonical(folder.path());
    const fs::path work = top / "work";
    // Another folder, with a file at each name as the command line gave it.
    const fs::path elsewhere = top / "other" / "place";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;  // given in `work`
        fs::path whole;                      // the document's name
        fs::path written;                    // the file a save writes
    };
    const std::vector<Case> cases = {
        {"a bare name", {"a.lad"}, work / "a.lad", work / "a.lad"},
        {"a bare name after /load", {"/load", "g.lad", "/noini"}, work / "g.lad", work / "g.lad"},
        {"in this folder", {"./b.lad"}, work / "b.lad", work / "b.lad"},
        {"in a folder below", {"sub/c.lad"}, work / "sub/c.lad", work / "sub/c.lad"},
        {"in the folder above", {"../d.lad"}, top / "d.lad", top / "d.lad"},
        {"whole", {(top / "kept/e.lad").string()}, top / "kept/e.lad", top / "kept/e.lad"},
        {"a link to the file", {"link.lad"}, work / "link.lad", top / "kept/target.lad"},
        {"through a linked folder", {"linked/f.lad"}, work / "linked/f.lad", top / "kept/f.lad"},
        {"Latin-1", {"f\xfcr.lad"}, work / "f\xfcr.lad", work / "f\xfcr.lad"},
        {"a line break", {"two\nlines.lad"}, work / "two\nlines.lad", work / "two\nlines.lad"},
        {"blanks at its ends", {" h.lad "}, work / " h.lad ", work / " h.lad "},
    };
    // The file whose name is that one's without its blanks is another file.
    writeDiagram(work / "h.lad", "a neighbour");
    const std::string neighbour = readBytes(work / "h.lad");
    ASSERT_TRUE(start());
    for (const Case& c : cases) {
        writeDiagram(c.written, "as found");
        const fs::path given = c.arguments[c.arguments.size() > 1 ? 1 : 0];
        if (given.is_relative()) writeDiagram((elsewhere / given).lexically_normal(), "another file");
    }
    fs::create_symlink(top / "kept/target.lad", work / "link.lad");
    fs::create_directory_symlink(top / "kept", work / "linked");
    app.reset();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = readBytes(c.written);
        {
            const StartedIn here(work);
            ASSERT_TRUE(start(qv::app::ParseCommandLine(c.arguments)));
        }
        const auto& entry = app->settings.RecentFileUse[qv::app::kSlotLadderDiagram];
        EXPECT_EQ(entry.Folder, c.whole.parent_path().string() + "/");
        EXPECT_EQ(qv::app::CombinePath(entry.Folder, entry.FileName), c.whole.string());
        EXPECT_EQ(app->settings.RecentFiles[0], c.whole.string());
        EXPECT_EQ(app->settings.LastDiagramPath, c.whole.string());
        EXPECT_EQ(app->document.File.DiagramDescription, "as found");

        // Changed and saved from another folder: the file named is written.
        const StartedIn there(elsewhere);
        app->document.File.DiagramDescription = "saved in place";
        ACCESSDIAGRAMMODIFIEDFLAG(1);
        {
            DialogsClosed dialogs;
            EXPECT_EQ(app->files.saveDiagram(*app), 0);
            EXPECT_EQ(dialogs.titles, std::vector<std::string>{});
        }
        EXPECT_TRUE(readBytes(c.written) != before) << c.written << " was not written";
        if (c.whole != c.written) {
            EXPECT_TRUE(fs::is_symlink(c.whole.parent_path()) || fs::is_symlink(c.whole));
        }

        // The recent files list opens it there, not the file of the same
        // name in that folder.
        app->document.File.DiagramDescription.clear();
        app->OpenRecentFile(0);
        EXPECT_EQ(app->document.File.DiagramDescription, "saved in place");
        EXPECT_EQ(app->settings.RecentFiles[0], c.whole.string());
        app.reset();
    }
    EXPECT_EQ(readBytes(work / "h.lad"), neighbour);
    EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
}

}  // namespace
