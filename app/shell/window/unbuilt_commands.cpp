/*
 * Keeps menu items and tool bar controls disabled while the hook behind them is empty.
 * DisableUnbuiltCommands attaches a listener to each item and control it finds from the kCommands
 * table, then makes a first pass with applyTo. Later changes come back through applyTo, which
 * reads the hooks afresh each time. Once a hook is filled, applyTo leaves its item alone, but it
 * does not enable the item itself.
 */
#include "app/shell/window/unbuilt_commands.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"

namespace qv::app {

namespace {

// Each item (and the tool bar control doing the same) with the hook that
// carries it out. A part that fills the hook enables the item.
struct CommandEntry {
    const char* Item;
    // Null when no tool bar control does the same as the item.
    const char* Control;
    // Tells whether the hook is set, without calling it.
    bool (*Built)(const EditingHooks&);
};

// The table must keep static lifetime: the connections and the ControlGuard objects hold
// references to its entries. Two entries may test the same hook, as the last two do.
const CommandEntry kCommands[] = {
    {"mnuFileExportDXF", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.ExportDxf); }},
    {"mnuFileSaveBitmap", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.SaveDisplayAreaAsBitmap); }},
    {"mnuFilePrint", "ribToolBar(2)", [](const EditingHooks& h) { return static_cast<bool>(h.PrintDiagram); }},
    {"mnuFilePrintSetup", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.PrintSetup); }},
    {"mnuEditRenumber", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.RenumberSelection); }},
    {"mnuOptionsSize", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.ShowDiagramSizeDialog); }},
    {"mnuOptionsLayout", "ribToolBar(0)",
     [](const EditingHooks& h) { return static_cast<bool>(h.ShowDiagramOptionsDialog); }},
    {"mnuOptionsSetup", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.ShowEnvironmentOptions); }},
    {"mnuOptionsSetupSoundEffects", nullptr,
     [](const EditingHooks& h) { return static_cast<bool>(h.ShowSoundEffectsSetup); }},
    {"mnuViewVolume", "ribToolBar(12)", [](const EditingHooks& h) { return static_cast<bool>(h.ShowVolumeWindow); }},
    {"mnuToolsTechInfo", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.PrintReport); }},
    {"mnuToolsInfo", nullptr, [](const EditingHooks& h) { return static_cast<bool>(h.PrintReport); }},
};

void keepDisabled(QAction& item, const QString& tip) {
    // Disabling comes first. Each setter can emit QAction::changed, which runs applyTo again;
    // finding the item already disabled, that nested call stops there.
    item.setEnabled(false);
    item.setToolTip(tip);
    item.setStatusTip(tip);
}

void applyTo(Application& app, const CommandEntry& entry) {
    MainWindow* window = app.mainWindow();
    if (!window || entry.Built(app.editingHooks)) return;
    const QString tip = QString::fromLatin1(kNotAvailableYetTip);
    if (QAction* item = window->action(QString::fromLatin1(entry.Item)); item && item->isEnabled())
        keepDisabled(*item, tip);
    if (!entry.Control) return;
    // The isEnabled test ends the loop here too, since disabling the control sends another
    // EnabledChange to its ControlGuard.
    if (QWidget* control = window->control(QString::fromLatin1(entry.Control)); control && control->isEnabled()) {
        control->setEnabled(false);
        control->setToolTip(tip);
    }
}

// A tool bar control enabled again by run mode goes back to disabled.
class ControlGuard : public QObject {
public:
    // The parent is the watched control, so Qt deletes the guard together with it.
    ControlGuard(Application& app, const CommandEntry& entry, QObject* parent)
        : QObject(parent), app_(app), entry_(entry) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) applyTo(app_, entry_);
        // The event is passed on, so the control still reacts to its own change of state.
        return QObject::eventFilter(watched, event);
    }

private:
    Application& app_;
    const CommandEntry& entry_;
};

}  // namespace

void DisableUnbuiltCommands(Application& app) {
    MainWindow* window = app.mainWindow();
    // The property marks the window as done; a second call would otherwise connect and install
    // every listener twice.
    if (!window || window->property("unbuiltGuarded").toBool()) return;
    window->setProperty("unbuiltGuarded", true);
    for (const CommandEntry& entry : kCommands) {
        QAction* item = window->action(QString::fromLatin1(entry.Item));
        // An item that is not found also leaves its control without a guard.
        if (!item) continue;
        // Run mode, the Edit menu and the reports enable items as they go.
        QObject::connect(item, &QAction::changed, window, [&app, &entry] { applyTo(app, entry); });
        if (!entry.Control) continue;
        if (QWidget* control = window->control(QString::fromLatin1(entry.Control)))
            control->installEventFilter(new ControlGuard(app, entry, control));
    }
    // The tips of disabled items show as the pointer rests on them.
    for (QMenu* menu : window->findChildren<QMenu*>()) menu->setToolTipsVisible(true);
    // The listeners react only to later changes, so the present state needs this pass.
    for (const CommandEntry& entry : kCommands) applyTo(app, entry);
}

}  // namespace qv::app
