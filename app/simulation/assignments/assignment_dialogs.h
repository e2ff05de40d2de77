#pragma once

// The dialogs a cell's symbol menu opens to set up what a device moves: the
// contact assignment, the relay delays and the multi-position contact logic.
// Each runs modally for its cell and stores what the user chose itself.

#include <cstdint>
#include <functional>

namespace qv::app {

class AppContext;

// Opens the help on a context; the shell lends it.
using ShowHelpFunction = std::function<void(int32_t context)>;

void RunAssignmentDialog(AppContext& app, const ShowHelpFunction& help, int32_t rung, int32_t layer, int32_t col,
                         int32_t classType, int32_t symbolClass, int32_t setType);
void RunDelaySettingDialog(AppContext& app, const ShowHelpFunction& help, int32_t type, int32_t rung, int32_t layer,
                           int32_t col);
void RunContactLogicDialog(AppContext& app, const ShowHelpFunction& help, int32_t rung, int32_t layer, int32_t col);

// Fills the three entries of the editing hooks.
void InstallAssignmentDialogs(AppContext& app, ShowHelpFunction help);

}  // namespace qv::app
