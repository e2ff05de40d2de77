#include "app/shell/window/startup_offers.h"

#include <QApplication>

#include "app/core/context/usage_log.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "app/files/settings_file.h"
#include "app/shell/dialogs/daily_tip_dialog.h"
#include "app/shell/window/application.h"
#include "app/shell/window/document_files.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/outside_programs.h"

namespace qv::app {

void RunStartUpOffers(Application& app) {
    // Ended by the system as the main window came up: nothing starts.
    if (app.endedBySystem()) return;
    if (ShouldOfferDownloadWizard(app)) StartUpdateWizard(app, 1);
    if (app.settings.TipsAtStartup != 0) ShowDailyTips(app);
    QApplication::processEvents();
    // Ended by the system while the tip was up: nothing more starts.
    if (app.endedBySystem()) return;
    const int32_t tutorial = app.startTutorial();
    // Announcing a tutorial that is not installed would only end in an
    // error box.
    const bool playerInstalled = !FindOutsideProgram(app.shell.DataFolder, kTutorialPlayerName).empty();
    if (playerInstalled && (tutorial == 1 || tutorial == 2)) {
        ShowMessage("Press the Ok button when you are ready and the BRIX system will be started which will tell you "
                    "about some important information.",
                    mb::kOk | mb::kIconInformation);
        QApplication::processEvents();
        StartTutorialPlayer(app, tutorial);
    }
}

void ShowDailyTips(Application& app) {
    const SettingsEnvironment environment = SettingsEnvironmentOf(app);
    DailyTipServices services;
    services.readSubject = [environment](const std::string& subject) {
        return ReadDailyTipSetting(environment, subject);
    };
    services.writeSubject = [environment](const std::string& subject, int32_t enabled) {
        WriteDailyTipSetting(environment, subject, enabled);
    };
    services.tipShown = [&app] { RecordUsage(app.shell.UsageStatistics, 20); };
    DailyTipDialog dialog(app.settings, app.shell.DataFolder, services, app.mainWindow());
    dialog.LoadTips();
    CenterForm(dialog);
    dialog.exec();
}

}  // namespace qv::app
