#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/desktop/installed_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::test::desktop;
using qv::test::TempFolder;

// A user who has never run the program: a home of its own, the XDG folders
// in it, no override of the data folder, no library path but the program's.
class InstalledProgram : public ::testing::Test {
protected:
    TempFolder home;

    QProcessEnvironment userEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QUELLORVANE_DATA", "QUELLORVANE_HOME", "LD_LIBRARY_PATH", "DISPLAY",
                                 "WAYLAND_DISPLAY", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            environment.remove(QString::fromLatin1(name));
        const QString base = QString::fromStdString(home.path().string());
        environment.insert("HOME", base);
        environment.insert("XDG_CONFIG_HOME", base + "/.config");
        environment.insert("XDG_DATA_HOME", base + "/.local/share");
        environment.insert("XDG_CACHE_HOME", base + "/.cache");
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QUELLORVANE_SOUND_OUTPUT", "memory");
        return environment;
    }

    // The start count the program writes to its settings file at the very
    // end of a start-up that found and loaded its data; a start that cannot
    // read its data stops with a message long before.
    fs::path settingsFile() const { return home.path() / ".config" / "Quellorvane" / "Quellorvane.INI"; }
    bool startCountWritten() const {
        std::ifstream in(settingsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str().find("[Use Log]") != std::string::npos;
    }

    // Starts `program`, waits up to `seconds` for the start count; the
    // process is left running for the caller.
    bool startAndWaitForStartCount(QProcess& process, const fs::path& program, int seconds) {
        process.setProcessEnvironment(userEnvironment());
        process.setWorkingDirectory(QString::fromStdString(home.path().string()));
        process.start(QString::fromStdString(program.string()), {});
        if (!process.waitForStarted(10000)) return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < seconds * 1000) {
            if (startCountWritten()) return true;
            if (process.state() != QProcess::Running) return false;
            QThread::msleep(100);
        }
        return startCountWritten();
    }

    static void stop(QProcess& process) {
        process.kill();
        process.waitForFinished(10000);
    }

private:
    QString runtimeFolder() const {
        const fs::path folder = home.path() / "runtime";
        fs::create_directories(folder);
        ::chmod(folder.c_str(), 0700);
        return QString::fromStdString(folder.string());
    }
};

// Where the running process has each of our libraries mapped from.
std::string mappedFrom(qint64 pid, const std::string& library) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t at = line.find('/');
        if (at == std::string::npos) continue;
        const fs::path file = line.substr(at);
        if (file.filename() == library) return file.parent_path().string();
    }
    return {};
}

TEST_F(InstalledProgram, StartsFromThePrefixWithItsLibrariesAndData) {
    QProcess process;
    const bool started = startAndWaitForStartCount(process, installedBin() / "quellorvane", 120);
    const qint64 pid = process.processId();
    if (started) {
        for (const char* library : kInstalledLibraries)
            EXPECT_EQ(mappedFrom(pid, library), installedLibraries().string()) << library;
    }
    const bool stillRunning = process.state() == QProcess::Running;
    stop(process);
    EXPECT_TRUE(started) << "no start count in " << settingsFile()
                         << "; the program said: " << process.readAllStandardError().toStdString();
    EXPECT_TRUE(stillRunning);
}

// The processes running `program`, each with its arguments.
std::vector<std::pair<qint64, std::vector<std::string>>> processesOf(const fs::path& program) {
    std::vector<std::pair<qint64, std::vector<std::string>>> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code unreadable;
        if (fs::read_symlink(entry.path() / "exe", unreadable) != program) continue;
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(in, argument, '\0');) arguments.push_back(argument);
        found.emplace_back(std::stoll(name), arguments);
    }
    return found;
}

// Opening a diagram the way a file manager does (GIO, by the installed file
// types and menu entry) starts the installed program with that diagram.
TEST_F(InstalledProgram, FileManagerOpensADiagramWithIt) {
    const fs::path diagram = home.path() / "Pump Station.LAD";
    qv::test::writeBytes(diagram, "The Quellorvane Ladder Diagram File, by BXR Software");
    QProcessEnvironment environment = userEnvironment();
    environment.insert("XDG_DATA_DIRS", QString::fromStdString(installedShare().string()) + ":/usr/share");
    const ToolRun open = runTool("gio", {"open", QString::fromStdString(diagram.string())}, environment);
    ASSERT_TRUE(open.started) << "gio is missing (package libglib2.0-bin)";
    EXPECT_EQ(open.exitCode, 0) << open.errors;

    const fs::path program = installedBin() / "quellorvane";
    qint64 started = 0;
    QElapsedTimer waited;
    waited.start();
    while (started == 0 && waited.elapsed() < 30000) {
        for (const auto& [pid, arguments] : processesOf(program))
            if (arguments.size() == 2 && arguments[1] == diagram.string()) started = pid;
        if (started == 0) QThread::msleep(100);
    }
    EXPECT_NE(started, 0) << "no " << program << " was started with " << diagram;
    if (started != 0) ::kill(static_cast<pid_t>(started), SIGKILL);
}

// The same program and libraries without share/quellorvane beside them do
// not get that far: the start count does tell a start that found its data.
TEST_F(InstalledProgram, WithoutItsDataFolderItStopsBeforeTheStartCount) {
    if (fs::exists(configuredDataFolder()))
        GTEST_SKIP() << configuredDataFolder() << " exists, so a program without data would find that one";
    TempFolder bare;
    fs::create_directories(bare.path() / "bin");
    fs::create_directories(bare.path() / QV_INSTALL_LIBDIR);
    // Copies, not links: the program looks for its data beside the file it
    // really runs from.
    fs::copy_file(installedBin() / "quellorvane", bare.path() / "bin" / "quellorvane");
    for (const char* library : kInstalledLibraries)
        fs::copy_file(installedLibraries() / library, bare.path() / QV_INSTALL_LIBDIR / library);
    // The program says why it stops on its error output (and in a message box
    // that nobody answers here); by then it has gone as far as it goes.
    QProcess process;
    process.setProcessEnvironment(userEnvironment());
    process.setWorkingDirectory(QString::fromStdString(home.path().string()));
    process.start(QString::fromStdString((bare.path() / "bin" / "quellorvane").string()), {});
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("Unable to continue loading") && process.state() == QProcess::Running &&
           waited.elapsed() < 60000) {
        process.waitForReadyRead(1000);
        said += process.readAllStandardError();
    }
    const bool countWritten = startCountWritten();
    stop(process);
    EXPECT_TRUE(said.contains("Unable to continue loading")) << said.toStdString();
    EXPECT_FALSE(countWritten);
}

}  // namespace
