#pragma once

// What the end of start-up offers once the main window is up: the update
// program, the daily tip and the tutorial of a new installation or version.

namespace qv::app {

class Application;

// Call after a successful Application::Start, before the event loop.
void RunStartUpOffers(Application& app);

}  // namespace qv::app
