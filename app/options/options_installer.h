#pragma once

// The options part's entries of the shell's editing hooks: Options >
// Environment Options, Options > Diagram Options and the tool bar's "Edit
// Legend" open its dialogs.

namespace qv::app {

class AppContext;

void InstallOptionsDialogs(AppContext& app);

}  // namespace qv::app
