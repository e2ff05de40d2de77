#include "app/shell/window/startup_offers.h"

#include <QApplication>

#include "app/shell/window/application.h"
#include "app/shell/dialogs/daily_tip_dialog.h"
#include "app/core/util/messages.h"
#include "app/shell/window/outside_programs.h"

namespace qv::app {

void RunStartUpOffers(Application& app) {
    if (ShouldOfferDownloadWizard(app)) StartUpdateWizard(app, 1);
    if (app.settings.TipsAtStartup != 0) ShowDailyTips(app);
    QApplication::processEvents();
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

}  // namespace qv::app
