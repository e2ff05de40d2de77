#pragma once

// "Load Picture...": a picture file chosen by the user goes into the
// selected picture object.

namespace qv::app {

class AppContext;

// The open dialog for pictures in the folder last used for them; a chosen
// file is loaded into the first object selected alone and its folder kept.
// Cancelling changes nothing.
void LoadPictureIntoSelectedObject(AppContext& app);

}  // namespace qv::app
