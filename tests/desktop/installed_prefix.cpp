/*
 * Builds the installed folders from paths fixed at compile time, and runs a tool while the caller
 * waits, gathering its exit code and both outputs.
 */
#include "tests/desktop/installed_prefix.h"

#include <QProcess>

namespace qv::test::desktop {

namespace fs = std::filesystem;

fs::path installedPrefix() { return QV_TEST_PREFIX; }
// The folder macros must be relative, because joining an absolute path would discard the prefix.
fs::path installedBin() { return installedPrefix() / QV_INSTALL_BINDIR; }
fs::path installedLibraries() { return installedPrefix() / QV_INSTALL_LIBDIR; }
fs::path installedShare() { return installedPrefix() / QV_INSTALL_DATADIR; }
fs::path buildDataFolder() { return QV_BUILD_DATA_DIR; }
fs::path configuredDataFolder() { return QV_CONFIGURED_DATA_DIR; }

ToolRun runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    run.started = process.waitForStarted(10000);
    // The caller sees started false, exit code -1 and empty outputs.
    if (!run.started) return run;
    process.waitForFinished(120000);
    // A crashed tool has no meaningful exit code, so it reports -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput().toStdString();
    run.errors = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace qv::test::desktop
