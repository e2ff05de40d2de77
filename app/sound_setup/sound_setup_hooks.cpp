/*
 * Connects the editing hooks to the sound dialogs, so that callers need only the hooks. The two
 * volume hooks share one guarded pointer to the tool window, which is created when first shown and
 * dropped when hidden; the other hooks run their dialogs directly.
 */
#include "app/sound_setup/sound_setup_hooks.h"

#include <QPointer>
#include <memory>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/sound_setup/sound_effect_select_dialog.h"
#include "app/sound_setup/sound_effects_setup_dialog.h"
#include "app/sound_setup/sound_volume_window.h"

namespace qv::app {

void InstallSoundSetup(AppContext& app) {
    EditingHooks& hooks = app.editingHooks;
    AppContext* a = &app;
    // The volume tool window lives from its first display until it is hidden.
    auto volume = std::make_shared<QPointer<SoundVolumeWindow>>();
    hooks.ShowVolumeWindow = [a, volume](bool show) {
        if (!show) {
            // Deletion is deferred because the hide may come from within one of the window's own
            // event handlers. The pointer is cleared at once, so the next show builds a new
            // window.
            if (*volume) (*volume)->deleteLater();
            *volume = nullptr;
            return;
        }
        if (!*volume) {
            *volume = new SoundVolumeWindow(*a, a->window());
            (*volume)->Setup(1);
        }
        (*volume)->show();
        (*volume)->raise();
    };
    hooks.UpdateVolumeControls = [volume] {
        if (*volume) (*volume)->UpdateVolumeControlSettings();
    };
    // The dialog may have changed channels, so an open volume window is refreshed afterwards.
    hooks.ShowSoundEffectsSetup = [a] {
        RunSoundEffectsSetup(*a, a->window(), kDiagramChannels);
        CallHook(a->editingHooks.UpdateVolumeControls);
    };
    // The environment options open both for the channels new diagrams start
    // with (set-up type 0).
    hooks.RunSoundChannelSetup = [a](QWidget* parent, int32_t setupType) {
        RunSoundEffectsSetup(*a, parent, setupType == 0 ? kNewDiagramChannels : kDiagramChannels);
    };
    hooks.RunVolumeControls = [a](QWidget* parent, int32_t setupType) {
        if (setupType == 0)
            RunNewDiagramVolumeDialog(*a, parent);
        else
            CallHook(a->editingHooks.ShowVolumeWindow, true);
    };
    hooks.RunSoundEffectSelect = [a](int32_t classType, int32_t channel) {
        return RunSoundEffectSelect(*a, a->window(), classType, channel);
    };
}

}  // namespace qv::app
