/*
 * Creates the log and panel button windows on first use and shows, hides or updates them; hiding
 * or updating one that does not exist yet does nothing and does not create it.
 */
#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/tool_window_place.h"
#include "app/simulation/log_window.h"
#include "app/simulation/panel_buttons_window.h"
#include "app/simulation/run_interface.h"

namespace qv::app {

LogWindow& RunInterface::logWindow() {
    if (!log_) {
        log_ = new LogWindow(app_, *this, &window());
        // Runs once, right after creation, with log_ already set.
        log_->Setup();
    }
    return *log_;
}

void RunInterface::ShowSimulationLog(bool show) {
    if (!show) {
        if (log_) log_->hide();
        return;
    }
    logWindow().show();
    log_->raise();
    log_->SyncWithEngine();
}

void RunInterface::EnableLogButtons(int32_t enabled) {
    if (log_) log_->EnableLogButtons(enabled);
}

PanelButtonsWindow& RunInterface::panelButtons() {
    if (!panel_) panel_ = new PanelButtonsWindow(app_, *this, &window());
    return *panel_;
}

void RunInterface::ShowPanelButtons(bool show) {
    if (!show) {
        if (panel_) panel_->hide();
        return;
    }
    panelButtons().UpdatePanelButtonCaptions();
    // Only a hidden window is placed, so one that is already open stays where the user put it.
    if (!panel_->isVisible()) PlaceToolWindow(app_, *panel_, kToolPanelButtons);
    panel_->show();
    panel_->raise();
}

void RunInterface::UpdatePanelButtonCaptions() {
    if (panel_) panel_->UpdatePanelButtonCaptions();
}

}  // namespace qv::app
