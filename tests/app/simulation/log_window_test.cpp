#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include "app/core/widgets/letter_limit.h"
#include "app/simulation/log_files.h"
#include "app/simulation/log_size_dialog.h"
#include "app/simulation/log_window.h"
#include "platform/host/message_box.h"
#include "tests/app/core/widgets/told_at_box.h"
#include "tests/app/simulation/run_fixture.h"
#include "tests/support/owners_folders.h"

namespace {

using namespace qv::app;
using qv::test::RunTest;
using qv::test::saveWindowShot;

class LogWindowTest : public RunTest {
protected:
    LogWindow& openLog() {
        RunInterface& run = openCircuit();
        run.ShowSimulationLog(true);
        return run.logWindow();
    }
    // The file dialogs answer with this file.
    void chooseFile(LogWindow& log, const std::filesystem::path& path) {
        log.chooseFile = [path](const FileDialogRequest&) {
            FileDialogResult result;
            result.Cancel = 0;
            result.RetPath = path.parent_path().string() + "/";
            result.RetName = path.filename().string();
            return result;
        };
    }
    std::string bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(LogWindowTest, OpenedInDesignItStartsPausedWithStartAndStopDisabled) {
    LogWindow& log = openLog();
    EXPECT_EQ(log.objectName(), "frmLog");
    EXPECT_EQ(GETLOGENABLED(), 0);
    EXPECT_FALSE(log.button(0)->isEnabled());
    EXPECT_FALSE(log.button(1)->isEnabled());
    EXPECT_TRUE(log.button(2)->isEnabled());
    EXPECT_EQ(FindRunInterface(*app)->LogWasEnabled, 0);
}

TEST_F(LogWindowTest, CaptionShowsTheShareOfTheMaximum) {
    LogWindow& log = openLog();
    SETLOGMAXLINES(3);
    CLEARLOGLINES();
    SETLOGENABLED(-1);
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    SETLOGFORMCAPTION();
    log.SyncWithEngine();
    EXPECT_EQ(log.windowTitle(), "Log Is Running [ 33% Full]");
    ASSERT_EQ(log.list()->count(), 1);
    EXPECT_EQ(log.list()->item(0)->text(), "Circuit Energized");
    log.EnableLogButtons(-1);  // as at power on
    QTest::mouseClick(log.button(1), Qt::LeftButton);  // Stop
    EXPECT_EQ(log.windowTitle(), "Log Is Paused [ 33% Full]");
    QTest::mouseClick(log.button(2), Qt::LeftButton);  // Clear
    EXPECT_EQ(log.list()->count(), 0);
    EXPECT_EQ(GETLOGMAXLINES(), app->settings.LogMaxLines);
}

TEST_F(LogWindowTest, SaveAndOpenLogFiles) {
    LogWindow& log = openLog();
    CLEARLOGLINES();
    APPENDLOGLINE("Circuit Energized");
    APPENDLOGLINE("PUMP, Energized, h0:m0:s1.50 / h0:m0:s1.50");
    log.SyncWithEngine();
    const auto path = folder.file("run.LOG");
    chooseFile(log, path);
    log.SaveLogAs();
    EXPECT_EQ(bytesOf(path), "Circuit Energized\r\nPUMP, Energized, h0:m0:s1.50 / h0:m0:s1.50\r\n");
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLog].FileName, "run.LOG");

    // An empty list saves as an empty file.
    QTest::mouseClick(log.button(2), Qt::LeftButton);
    const auto empty = folder.file("empty.LOG");
    chooseFile(log, empty);
    log.SaveLogAs();
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);

    // A file longer than the maximum raises it; Clear puts it back.
    SETLOGMAXLINES(1);
    chooseFile(log, path);
    log.OpenLogFile();
    EXPECT_EQ(log.list()->count(), 2);
    EXPECT_EQ(GETLOGMAXLINES(), 2);
    EXPECT_EQ(log.windowTitle(), "Log Is Paused [ 100% Full]");
    saveWindowShot(log, "log_window_opened_file");

    chooseFile(log, folder.file("missing.LOG"));
    log.OpenLogFile();
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text.rfind("The error '", 0), 0u);
    EXPECT_NE(host.messageBoxes().back().text.find("' has occured while trying to load the log file."), std::string::npos);
    EXPECT_EQ(host.messageBoxes().back().caption, "The Quellorvane 8.0 [Error]");
    EXPECT_EQ(log.list()->count(), 2) << "a failed open leaves the list";
}

// Root's program saving the log into a user's folder where the user's link
// at the name chosen points to a file of root's: the link is told with its
// name and the offer of another name (Yes offers the dialog again), and
// root's file keeps its bytes, owner and mode.
TEST_F(LogWindowTest, ALogNeverGoesThroughAUsersLinkToRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    LogWindow& log = openLog();
    const qv::test::TempFolder top;
    const qv::test::UsersLinkToRootsFile planted = qv::test::plantUsersLinkToRootsFile(top.path(), "run.LOG");
    ASSERT_TRUE(planted.made());
    int dialogs = 0;
    log.chooseFile = [&](const FileDialogRequest&) {
        FileDialogResult result;
        if (++dialogs > 1) return result;
        result.Cancel = 0;
        result.RetPath = planted.link.parent_path().string() + "/";
        result.RetName = "run.LOG";
        return result;
    };
    host.clearRecords();
    host.answerNext(qv::mb::kIdYes);
    log.SaveLogAs();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, qv::test::refusedLinkOffer(planted.link));
    EXPECT_EQ(dialogs, 2) << "another name offered";
    EXPECT_EQ(qv::test::stateOf(planted.owners.roots), planted.roots);
    EXPECT_TRUE(std::filesystem::is_symlink(planted.link));
}

// Time and memory are measured only where the build is optimized and
// without sanitizers.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasured = true;
#else
constexpr bool kMeasured = false;
#endif

// The largest size this process's memory has reached, in kB; "5" written to
// clear_refs starts the measure again.
long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

// A file of nothing but line ends, as large as a log file may be, opens in
// bounded time and memory with the log's own line limit kept.
TEST_F(LogWindowTest, AHugeFileOfLineEndsKeepsTheLogsLimit) {
    LogWindow& log = openLog();
    const auto path = folder.file("feeds.LOG");
    std::ofstream(path, std::ios::binary) << std::string(kMaxLogFileBytes, '\n');
    chooseFile(log, path);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = peakMemoryKb();
    // The processor time this process spent, not the clock on the wall: a
    // machine busy with other tests must not fail it.
    const std::clock_t started = std::clock();
    log.OpenLogFile();
    const double took = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    if (kMeasured) {
        // Generous: it only has to catch work that grows out of bounds.
        EXPECT_LT(took, 8.0);
        EXPECT_LT(peakMemoryKb() - before, 200L * 1024);
    }
    EXPECT_EQ(GETLOGLINECOUNT(), kMaxLogLines);
    EXPECT_EQ(log.list()->count(), kMaxLogLines);
    EXPECT_EQ(GETLOGMAXLINES(), kMaxLogLines);
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(LogWindowTest, SetLogSizeKeepsTheNumberEntered) {
    LogWindow& log = openLog();
    log.askLogSize = [](int32_t current) {
        EXPECT_EQ(current, GETLOGMAXLINES());
        return 250;
    };
    log.AskLogMaxLines();
    EXPECT_EQ(app->settings.LogMaxLines, 250);
    EXPECT_EQ(GETLOGMAXLINES(), 250);
    log.askLogSize = [](int32_t) { return -1; };
    log.AskLogMaxLines();
    EXPECT_EQ(app->settings.LogMaxLines, 250);
}

TEST_F(LogWindowTest, TheLogSizeDialogTakesOneTo99999Lines) {
    openCircuit();
    LogSizeDialog dialog(&window(), 5000);
    EXPECT_EQ(dialog.windowTitle(), "Log Size");
    QLineEdit* entry = dialog.findChild<QLineEdit*>("txtValue");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "5000");
    EXPECT_EQ(qv::app::StoredLetterLimit(*entry), 5);
    entry->clear();
    QTest::keyClicks(entry, "12a345x6");
    EXPECT_EQ(entry->text(), "12345");
    // A paste is the number it makes, or refused whole: never cut into another.
    entry->selectAll();
    entry->insert("0000000250");
    EXPECT_EQ(entry->text(), "250");
    EXPECT_EQ(dialog.value(), 250);
    entry->selectAll();
    entry->insert("123456");
    EXPECT_EQ(entry->text(), "250");
    entry->selectAll();
    entry->insert("12345");
    saveWindowShot(dialog, "log_size_dialog");
    entry->setText("0");
    dialog.accept();
    EXPECT_EQ(dialog.result(), 0) << "0 is refused";
    EXPECT_EQ(host.messageBoxes().back().text, "The maximum number of lines must be from 1 to 99999.");
    entry->setText("99999");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.value(), 99999);
}

// What the Log Size box does not take, typed or pasted, is told at the box
// with the range as Ok tells it, the box keeping its number: "100000" typed
// leaves 10000 and says so.
TEST_F(LogWindowTest, TheLogSizeBoxTellsWhatItDoesNotTake) {
    openCircuit();
    LogSizeDialog dialog(&window(), 5000);
    dialog.show();
    QLineEdit* entry = dialog.findChild<QLineEdit*>("txtValue");
    ASSERT_NE(entry, nullptr);
    const std::string told = "The maximum number of lines must be from 1 to 99999.";
    entry->setFocus();
    entry->selectAll();
    QTest::keyClicks(entry, "100000");
    EXPECT_EQ(entry->text(), "10000");
    EXPECT_EQ(qv::test::toldAtBox(*entry).toStdString(), told);
    for (const char* pasted : {"1e3", "12ab", "123456"}) {
        SCOPED_TRACE(pasted);
        entry->selectAll();
        QTest::keyClicks(entry, "250");
        ASSERT_TRUE(qv::test::toldAtBox(*entry).isEmpty());
        entry->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(entry->text(), "250");
        EXPECT_EQ(qv::test::toldAtBox(*entry).toStdString(), told);
    }
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST_F(LogWindowTest, ClosingHidesTheWindowAndKeepsItsLines) {
    LogWindow& log = openLog();
    CLEARLOGLINES();
    APPENDLOGLINE("kept");
    log.SyncWithEngine();
    QCloseEvent close;
    close.setAccepted(true);
    QApplication::sendEvent(&log, &close);  // as from the window's close box
    EXPECT_FALSE(close.isAccepted());
    EXPECT_FALSE(log.isVisible());
    FindRunInterface(*app)->ShowSimulationLog(true);
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(log.list()->count(), 1);
}

}  // namespace
