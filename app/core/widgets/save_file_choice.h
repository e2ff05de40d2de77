#pragma once

#include <functional>

#include "app/core/widgets/file_dialog.h"

namespace qv::app {

// The file a save dialog chose to write, offered again while it cannot be
// written: a symbolic link on its way that the rule of links does not
// follow or that leads to no file, or the rights, told with the name and
// why, with the offer of another name (refused_links.h), before anything
// is written. `choose` shows the
// dialog and remembers what was chosen, so that shown again it opens at
// that name. Cancelled (Cancel -1) when the user gave up, in the dialog or
// at the message.
FileDialogResult ChooseFileToSave(const std::function<FileDialogResult()>& choose);

}  // namespace qv::app
