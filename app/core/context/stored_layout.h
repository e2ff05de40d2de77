#pragma once

// The diagram's layout as its file keeps it: the size in rungs and columns,
// the unzoomed cell geometry and text formats, and the crossing styles. A
// command that may change the layout (the display layouts list, the diagram
// options, the crossing styles, the diagram size) takes it before and marks
// the document changed after only when it differs: a layout chosen again,
// refused or put back marks nothing.

#include <string>

namespace qv::app {

class AppContext;

// The layout's bytes as the diagram file would hold them now.
std::string LayoutAsStored();

// Marks the document changed, for the save question and the auto save
// alike, when the layout the file would keep is no longer `before`.
void MarkLayoutChangeSince(AppContext& app, const std::string& before);

}  // namespace qv::app
