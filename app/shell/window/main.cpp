#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/context/qt_host.h"
#include "app/core/widgets/window_buttons.h"
#include "app/shell/window/application.h"
#include "app/shell/window/command_line.h"
#include "app/shell/window/display_check.h"
#include "app/shell/window/end_signals.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/startup_offers.h"
#include "platform/files/temp_root.h"

int main(int argc, char* argv[]) {
    // A write past the file size limit fails and is told, where it would
    // end the program.
    qv::app::LetWritesPastTheSizeLimitFail();
    // Before Qt, which makes its runtime folder in the temporary folder
    // where XDG_RUNTIME_DIR is not this user's (root's program under sudo -E).
    qv::keepTempRootToTheRuleOfLinks();
    // Before anything a signal could interrupt. Until the program has read
    // or made anything, an end asked for ends it at once as a quit, with
    // nothing to write: the display check and Qt's connection wait on the
    // display, which may never answer. From then on the end waits for the
    // program's loop, which ends the program as a quit.
    qv::app::TakeOverEndSignals(true);
    if (const std::string reason = qv::app::missingDisplayReason(argc > 0 ? argv[0] : ""); !reason.empty()) {
        std::fprintf(stderr, "%s\n", reason.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    qv::app::LeaveEndSignalsToTheLoop();
    QApplication::setApplicationName(QStringLiteral("The Quellorvane 8.0"));
    qv::app::InputStateFilter input;
    application.installEventFilter(&input);
    qv::app::TellEachWindowsButtons(application);

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    qv::app::Application program;
    if (!program.Start(qv::app::ParseCommandLine(arguments)))
        return program.handedOver() || program.endedBySystem() ? 0 : 1;
    // The main window starts maximised.
    program.mainWindow()->showMaximized();
    QApplication::processEvents();
    qv::app::RunStartUpOffers(program);
    // An end the system asked for during the offers has been carried out;
    // the loop would not see it.
    if (program.endedBySystem()) return 0;
    return QApplication::exec();
}
