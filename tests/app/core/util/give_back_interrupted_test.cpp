// The command that gives root's file back to the user, interrupted at any
// instant: by Ctrl+C, Ctrl+\, a hang up or a stop (SIGINT, SIGQUIT,
// SIGHUP, SIGTERM to the whole command, as the terminal and a service
// manager send them), by any other signal that ends a shell (a broken
// pipe, a timer, USR1, a fault, a real-time one), or by a kill -9 (or a
// signal the C library keeps for itself) that nothing can catch, its own
// cleaning too. Whatever instant it is stopped at, it leaves nothing of
// root's in the user's folder, or the user's program tells what it left
// and gives a command that cleans it up and gives the file back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files/atomic_save.h"
#include "tests/app/core/util/give_back_place.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

using namespace qv::test::give_back;

namespace {

using qv::test::FileRights;
using qv::test::kPlainUser;
using qv::test::TempFolder;
using qv::test::writeBytes;

// The moment in a run of a tool: as it starts, once it has done its work
// but before it prints what it prints (a name mktemp made), or once it
// has ended.
enum class At { Start, Printing, End };

// Where the command is stopped: at the moment `at` of the `count`-th run
// of the tool `step`, its whole process group gets `signal`.
struct Stop {
    std::string step;
    int count;
    int signal;
    At at = At::End;
};

// The stops of one run of a command.
using Stops = std::vector<Stop>;

// The real-time signals below SIGRTMIN (32 and 33), which the C library
// keeps for itself: neither sh nor bash can catch them, nor ignore them.
bool librarysOwn(int signal) { return signal >= __SIGRTMIN && signal < SIGRTMIN; }

// Whether a shell can catch `signal`.
bool catchable(int signal) { return signal != SIGKILL && !librarysOwn(signal); }

// Every signal whose default ends a process (signal(7)), as the cases
// name them. Of the real-time ones, named by number as sh and bash take
// them: the C library's two, and of those a shell can catch the first
// two, one between and the last, as the command names them all alike.
std::map<int, std::string> endingSignals() {
    std::map<int, std::string> signals = {
        {SIGINT, "Ctrl+C"},    {SIGQUIT, "Ctrl+\\"},       {SIGHUP, "a hang up"},    {SIGTERM, "a stop"},
        {SIGKILL, "kill -9"},  {SIGILL, "SIGILL"},         {SIGTRAP, "SIGTRAP"},     {SIGABRT, "SIGABRT"},
        {SIGBUS, "SIGBUS"},    {SIGFPE, "SIGFPE"},         {SIGUSR1, "SIGUSR1"},     {SIGSEGV, "SIGSEGV"},
        {SIGUSR2, "SIGUSR2"},  {SIGPIPE, "a broken pipe"}, {SIGALRM, "a timer"},     {SIGSTKFLT, "SIGSTKFLT"},
        {SIGXCPU, "SIGXCPU"},  {SIGXFSZ, "SIGXFSZ"},       {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
        {SIGIO, "SIGIO"},      {SIGPWR, "SIGPWR"},         {SIGSYS, "SIGSYS"}};
    for (const int each : {__SIGRTMIN, __SIGRTMIN + 1, SIGRTMIN, SIGRTMIN + 1, (SIGRTMIN + SIGRTMAX) / 2, SIGRTMAX})
        signals[each] = "signal " + std::to_string(each);
    return signals;
}

const std::map<int, std::string> kEndingSignals = endingSignals();

// The tools the command runs, each put in front of the real one by a
// script that counts its runs and, at a chosen run and moment, signals its
// process group (by number: sh names no SIGSTKFLT). The script is stopped
// with the group, unless the signal is ignored, as the tool would be: a
// tool that ignores it goes on.
const char* const kTools[] = {"stat", "mktemp", "ln", "chown", "rm", "rmdir"};

bool writeHooks(const fs::path& hooks) {
    fs::create_directory(hooks);
    for (const char* tool : kTools) {
        const fs::path hook = hooks / tool;
        writeBytes(hook,
                   "#!/bin/sh\n"
                   "tool=${0##*/}\n"
                   "n=0\n"
                   "[ -f \"$QV_STOP_RUNS.$tool\" ] && read n <\"$QV_STOP_RUNS.$tool\"\n"
                   "n=$((n + 1))\n"
                   "echo $n >\"$QV_STOP_RUNS.$tool\"\n"
                   "stop() {\n"
                   "  for each in $QV_STOPS; do\n"
                   "    case $each in \"$1:$tool:$n:\"*) kill -s \"${each##*:}\" 0;; esac\n"
                   "  done\n"
                   "}\n"
                   "stop start\n"
                   "out=$(PATH=$QV_REAL_PATH \"$tool\" \"$@\"; s=$?; echo .; exit $s)\n"
                   "s=$?\n"
                   "stop printing\n"
                   "printf %s \"${out%.}\"\n"
                   "stop end\n"
                   "exit $s\n");
        if (::chmod(hook.c_str(), 0755) != 0) return false;
    }
    return true;
}

// The runs of `tool` counted by its script, under `runs`.
int runsOf(const fs::path& runs, const std::string& tool) {
    const std::string count = qv::test::readBytes(runs.string() + "." + tool);
    return count.empty() ? 0 : std::stoi(count);
}

// Runs `command` as root in `shell`, from `folder`, in a process group of
// its own, stopped as `stops` say; returns once every process it started
// has ended, as nothing is left running then either.
void runStopped(const std::string& shell, const std::string& command, const fs::path& folder, const fs::path& hooks,
                const Stops& stops) {
    const fs::path runs = hooks / "runs";
    for (const char* tool : kTools) fs::remove(runs.string() + "." + tool);
    const std::map<At, const char*> moments = {{At::Start, "start"}, {At::Printing, "printing"}, {At::End, "end"}};
    std::string stopsWord;
    for (const Stop& stop : stops)
        stopsWord += std::string(moments.at(stop.at)) + ":" + stop.step + ":" + std::to_string(stop.count) + ":" +
                     std::to_string(stop.signal) + " ";
    const int reaped = qv::test::runInChild([&] {
        // What the command leaves running comes back here to be waited for.
        if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) return 1;
        const pid_t shellProcess = ::fork();
        if (shellProcess == 0) {
            ::setpgid(0, 0);
            for (const auto& [each, by] : kEndingSignals)
                if (catchable(each)) ::signal(each, SIG_DFL);
            // The faults' signals end their processes with no core left.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const char* path = std::getenv("PATH");
            ::setenv("QV_REAL_PATH", path ? path : "/usr/bin:/bin", 1);
            ::setenv("PATH", (hooks.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
            ::setenv("QV_STOPS", stopsWord.c_str(), 1);
            ::setenv("QV_STOP_RUNS", runs.c_str(), 1);
            // What the shells say of the signals, aside.
            const int said = ::open((hooks / "said").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (said < 0 || ::dup2(said, 1) < 0 || ::dup2(said, 2) < 0) ::_exit(126);
            const std::string line = "cd '" + folder.string() + "' && " + command;
            ::execl(shell.c_str(), shell.c_str(), "-c", line.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
        }
        return 0;
    });
    EXPECT_EQ(reaped, 0);
    for (const Stop& stop : stops)
        EXPECT_GE(runsOf(runs, stop.step), stop.count) << "the command never reached " << stop.step;
}

// Root's auto save in the plain user's work folder; the command the user's
// program gives for it is stopped at each instant in turn, as each case
// says, in each shell; the command told after each stop is the next one
// stopped. Stopped by a signal a shell can catch, its cleaning too, and by
// a second one as that cleaning runs, it leaves nothing of its own; a
// kill -9, or a signal the C library keeps for itself, may leave its
// folder and the file's second name, which the user's program then tells
// with a command that cleans them up. At the end the command told, run to
// its end, gives the file back whole, with its one name, and leaves
// nothing; the system's folders stay as they were, and the user's program
// has nothing more to tell.
TEST(GiveBackInterrupted, LeavesNothingOfRootsOrTellsItWithACommandThatCleansItUp) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    struct Case {
        std::string name;
        // The runs of the commands told one after the other.
        std::vector<Stops> runs;
    };
    std::vector<Case> cases;
    struct Step {
        const char* tool;
        At at;
        const char* when;
        // Whether every signal stops it there, not only the usual ones.
        bool everySignal;
    };
    // The last four are its cleaning, at its end: the second name removed,
    // then its folder. The terminal's signals, a stop and a kill -9 stop it
    // at each step; every other signal that ends a shell at the three that
    // tell whether mktemp, the shell and its cleaning each outlive it.
    const std::vector<Step> steps = {{"mktemp", At::Printing, "as it is told the name of the folder it made", true},
                                     {"mktemp", At::End, "once its folder made", false},
                                     {"ln", At::End, "once the second name taken", true},
                                     {"chown", At::End, "once the file given", false},
                                     {"rm", At::Start, "as its cleaning removes the second name", true},
                                     {"rm", At::End, "once the second name removed", false},
                                     {"rmdir", At::Start, "as its cleaning removes its folder", false},
                                     {"rmdir", At::End, "once its folder removed", false}};
    const std::vector<int> usual = {SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGKILL};
    for (const auto& [signal, by] : kEndingSignals)
        for (const Step& step : steps)
            if (step.everySignal || std::find(usual.begin(), usual.end(), signal) != usual.end())
                cases.push_back({by + " " + step.when, {{{step.tool, 1, signal, step.at}}}});
    cases.push_back({"Ctrl+C once the second name was taken, then a hang up as its cleaning removes that name",
                     {{{"ln", 1, SIGINT}, {"rm", 1, SIGHUP, At::Start}}}});
    cases.push_back({"a stop once the file was given, then Ctrl+C as its cleaning removes its folder",
                     {{{"chown", 1, SIGTERM}, {"rmdir", 1, SIGINT, At::Start}}}});
    cases.push_back({"a hang up as its cleaning removes the second name, then a stop as it removes its folder",
                     {{{"rm", 1, SIGHUP, At::Start}, {"rmdir", 1, SIGTERM, At::Start}}}});
    cases.push_back({"kill -9 once the second name was taken, then once the command told after it removed it",
                     {{{"ln", 1, SIGKILL}}, {{"rm", 1, SIGKILL}}}});
    cases.push_back({"kill -9 once the second name was taken, twice", {{{"ln", 1, SIGKILL}}, {{"ln", 1, SIGKILL}}}});
    cases.push_back({"kill -9 once the file was given, then Ctrl+C as the command told after it cleans up",
                     {{{"chown", 1, SIGKILL}}, {{"rm", 1, SIGINT}}}});

    std::vector<std::string> shells = {"/bin/sh"};
    if (::access("/bin/bash", X_OK) == 0) shells.push_back("/bin/bash");
    // One case, stopping at its first failure.
    const auto run = [](const std::string& shell, const Case& each) {
        TempFolder top;
        Place at;
        ASSERT_TRUE(makePlace(top.path(), at));
        const fs::path hooks = at.top / "hooks", file = at.work / "autosave.tmp";
        ASSERT_TRUE(writeHooks(hooks));
        ASSERT_TRUE(roots(file, false));
        const std::map<fs::path, FileRights> system = rightsIn(at.system);

        for (const Stops& stops : each.runs) {
            const std::string command = commandOf(toldOf(at, file));
            ASSERT_NE(command, "") << "nothing told before the stop at " << stops.front().step;
            const std::vector<std::string> before = leftIn(at.work);
            runStopped(shell, command, at.top, hooks, stops);
            // What a shell can catch, the command's own folder and second
            // name go with; what it found left may stay.
            if (std::all_of(stops.begin(), stops.end(), [](const Stop& stop) { return catchable(stop.signal); })) {
                for (const std::string& name : leftIn(at.work))
                    EXPECT_NE(std::find(before.begin(), before.end(), name), before.end())
                        << name << " left after the stop at " << stops.front().step;
            }
            EXPECT_EQ(rightsIn(at.system), system);
        }
        const std::string note = toldOf(at, file);
        if (qv::test::rightsOf(file).owner == 0 || !leftIn(at.work).empty()) {
            const std::string command = commandOf(note);
            ASSERT_NE(command, "") << "nothing told of what is left: " << leftIn(at.work).size() << " folders";
            EXPECT_EQ(runAsRoot(command, at.top), 0) << command;
        }
        struct stat given {};
        ASSERT_EQ(::lstat(file.c_str(), &given), 0);
        EXPECT_EQ(given.st_uid, kPlainUser);
        EXPECT_EQ(given.st_nlink, 1u);
        EXPECT_EQ(qv::test::readBytes(file), "root's");
        EXPECT_EQ(leftIn(at.work), std::vector<std::string>());
        EXPECT_EQ(rightsIn(at.system), system);
        EXPECT_EQ(toldOf(at, file), "");
    };
    for (const std::string& shell : shells)
        for (const Case& each : cases) {
            SCOPED_TRACE(shell + ": " + each.name);
            run(shell, each);
        }
}

// Where the user (with fs.protected_hardlinks off) puts a second name of
// the system's file at the name of root's file beside the empty folder a
// killed command left, the user's program cannot tell it from a second
// name that command took; the command it gives cleans the folder up and
// gives nothing of the system's, as that file has a name besides the
// user's and the command's. The user's program then tells nothing.
TEST(GiveBackInterrupted, NeverGivesTheSystemsFileBesideAFolderAKilledCommandLeft) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    TempFolder top;
    Place at;
    ASSERT_TRUE(makePlace(top.path(), at));
    const fs::path file = at.work / "autosave.tmp";
    ASSERT_TRUE(leftover(at.work, {}));
    const fs::path systems = at.system / "dotfiles" / "Quellorvane.INI";
    ASSERT_EQ(::link(systems.c_str(), file.c_str()), 0);
    const std::map<fs::path, FileRights> system = rightsIn(at.system);
    const std::string command = commandOf(toldOf(at, file));
    EXPECT_NE(command.find("autosave.tmp"), std::string::npos) << command;
    EXPECT_NE(runAsRoot(command, at.top), 0) << command;
    EXPECT_EQ(rightsIn(at.system), system);
    EXPECT_EQ(qv::test::rightsOf(file).owner, 0u);
    EXPECT_EQ(leftIn(at.work), std::vector<std::string>());
    EXPECT_EQ(toldOf(at, file), "");
}

// A kill -9 left its folder among the library copies of the user's
// "Symbol Libraries", with the second name of one copy in it, as root's
// program left them all. Every copy is told, and the folder; the note's
// commands, run one after the other, clean the folder up once and give
// every copy back with its one name.
TEST(GiveBackInterrupted, AFolderLeftAmongTheLibraryCopiesHidesNoneAndIsCleanedUpOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    TempFolder top;
    Place at;
    ASSERT_TRUE(makePlace(top.path(), at));
    const fs::path libraries = at.work / "Symbol Libraries";
    fs::create_directory(libraries);
    ASSERT_TRUE(qv::test::giveRights(libraries, {kPlainUser, qv::test::kPlainGroup, 0755}));
    std::vector<fs::path> copies;
    for (int each = 0; each < 24; ++each) {
        copies.push_back(libraries / ("LIBRARY" + std::to_string(each) + ".SLB"));
        ASSERT_TRUE(roots(copies.back(), false));
    }
    ASSERT_TRUE(leftover(libraries, copies.front()));
    const fs::path out = at.home / "told.txt";
    const auto told = [&] {
        const int child = qv::test::runAsUser(kPlainUser, qv::test::kPlainGroup, {}, [&] {
            writeBytes(out, qv::app::OthersInTheWayNote({{libraries, "library changes", true}}));
            return 0;
        });
        EXPECT_EQ(child, 0);
        return qv::test::readBytes(out);
    };
    const std::string note = told();
    for (const fs::path& copy : copies)
        EXPECT_NE(note.find("The file '" + copy.string() + "' belongs to root"), std::string::npos) << copy;
    EXPECT_NE(note.find("The folder '" + (libraries / kLeftoverName).string() + "' belongs to root, not to you: a "
                        "command that gave files back was interrupted and left it.\r"),
              std::string::npos)
        << note;
    EXPECT_EQ(runAsRoot(commandOf(note), at.top), 0) << commandOf(note);
    for (const fs::path& copy : copies) {
        struct stat given {};
        ASSERT_EQ(::lstat(copy.c_str(), &given), 0);
        EXPECT_EQ(given.st_uid, kPlainUser) << copy;
        EXPECT_EQ(given.st_nlink, 1u) << copy;
    }
    EXPECT_EQ(leftIn(libraries), std::vector<std::string>());
    EXPECT_EQ(told(), "");
}

// A kill -9 once the command gave the first of two files of root's back
// left its folder holding the file's second name, now the user's; then
// that file lost its other name: a save wrote it anew (by the user's
// program or root's, each putting a new file in its place) or the user
// removed it. What is left there is the user's old file, which nobody but
// root can reach: the command told next cleans it up, gives the second
// file back with its one name and ends well; the file written anew stays
// as written, and the user's program has nothing more to tell.
TEST(GiveBackInterrupted, AFileGivenBeforeTheKillAndWrittenAnewIsCleanedUpAndStopsNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    const auto saveAnew = [](const fs::path& file) {
        return qv::saveAtomically(file, [](std::FILE* out) { return std::fputs("saved anew", out) < 0 ? 1 : 0; }) ==
               0;
    };
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> after;
        // What then stands at the file's name.
        const char* written;
    };
    const std::vector<Case> cases = {
        {"the user's program saves it anew",
         [&](const fs::path& file) { return asTheUser([&] { return saveAnew(file); }); }, "saved anew"},
        {"root's program saves it anew", saveAnew, "saved anew"},
        {"the user removes it",
         [](const fs::path& file) { return asTheUser([&] { return ::unlink(file.c_str()) == 0; }); }, nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder top;
        Place at;
        ASSERT_TRUE(makePlace(top.path(), at));
        const fs::path hooks = at.top / "hooks", first = at.work / "autosave.tmp",
                       second = at.work / "Quellorvane.INI", out = at.home / "told.txt";
        ASSERT_TRUE(writeHooks(hooks));
        ASSERT_TRUE(roots(first, false));
        ASSERT_TRUE(roots(second, false));
        const std::map<fs::path, FileRights> system = rightsIn(at.system);
        const auto told = [&] {
            const int child = qv::test::runAsUser(kPlainUser, qv::test::kPlainGroup, {}, [&] {
                writeBytes(out, qv::app::OthersInTheWayNote({{first, "lost"}, {second, "lost"}}));
                return 0;
            });
            EXPECT_EQ(child, 0);
            return qv::test::readBytes(out);
        };

        runStopped("/bin/sh", commandOf(told()), at.top, hooks, {{"chown", 1, SIGKILL}});
        struct stat given {};
        ASSERT_EQ(::lstat(first.c_str(), &given), 0);
        ASSERT_EQ(given.st_uid, kPlainUser);
        ASSERT_EQ(given.st_nlink, 2u);
        ASSERT_EQ(qv::test::rightsOf(second).owner, 0u);
        ASSERT_TRUE(each.after(first));

        const std::string note = told();
        EXPECT_NE(note.find("The folder '" + at.work.string() + "/.give-back."), std::string::npos) << note;
        const std::string command = commandOf(note);
        EXPECT_EQ(runAsRoot(command, at.top), 0) << command;
        ASSERT_EQ(::lstat(second.c_str(), &given), 0);
        EXPECT_EQ(given.st_uid, kPlainUser);
        EXPECT_EQ(given.st_nlink, 1u);
        EXPECT_EQ(qv::test::readBytes(second), "root's");
        if (each.written) {
            ASSERT_EQ(::lstat(first.c_str(), &given), 0);
            EXPECT_EQ(given.st_uid, kPlainUser);
            EXPECT_EQ(given.st_nlink, 1u);
            EXPECT_EQ(qv::test::readBytes(first), each.written);
        } else {
            EXPECT_FALSE(fs::exists(first));
        }
        EXPECT_EQ(leftIn(at.work), std::vector<std::string>());
        EXPECT_EQ(rightsIn(at.system), system);
        EXPECT_EQ(told(), "");
    }
}

}  // namespace
