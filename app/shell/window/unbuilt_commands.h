#pragma once

// Menu items whose command no part of the program carries out yet. Each is
// disabled with a tip saying so until the part that does it fills its hook;
// then it behaves like any other item.

namespace qv::app {

class Application;

inline constexpr const char* kNotAvailableYetTip = "Not available yet";

// Called once every part has filled its hooks: disables the items whose
// command is missing and keeps them so, whatever enables them later.
void DisableUnbuiltCommands(Application& app);

}  // namespace qv::app
