#include "app/editing/drawing/picture_loading.h"

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/path_text.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/files/picture_files.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {
constexpr int32_t kPictureFilesKind = 11;
}

void LoadPictureIntoSelectedObject(AppContext& app) {
    // The picture goes into the object selected now; with none there is
    // nothing to load into, and no file is asked for.
    int32_t object = 0;
    for (int32_t n = 1; n <= GETUBDRAWINGOBJECTS(0) && object == 0; ++n)
        if (GETDRAWINGOBJECTSTATUS(0, n) == kObjectSelectedAlone) object = n;
    if (object == 0) return;
    FileDialogState& recent = app.settings.RecentFileUse[kSlotPicture];
    FileDialogRequest request;
    request.Kind = kPictureFilesKind;
    request.StartFolder = recent.Folder;
    request.ProgramFolder = app.shell.WorkFolder.string();
    const FileDialogResult chosen = app.editingHooks.ChooseFile
                                        ? app.editingHooks.ChooseFile(app.window(), request)
                                        : FileDialogResult{};
    if (chosen.Cancel != 0) return;
    // The picture is kept in the diagram's file: an edit without an undo step.
    RunEdit(app, kUndoNone, [&] {
        LoadPictureFile(app.shell.WorkFolder, CombinePath(chosen.RetPath, chosen.RetName), object);
    });
    recent.Folder = chosen.RetPath;
    app.Redraw();
}

}  // namespace qv::app
