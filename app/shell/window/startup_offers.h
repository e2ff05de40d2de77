#pragma once

// What the end of start-up offers once the main window is up: the update
// program, the daily tip and the tutorial of a new installation or version;
// and the daily tip window itself, which the Help menu shows too.

namespace qv::app {

class Application;

// Call after a successful Application::Start, before the event loop; an
// end asked for by the system meanwhile leaves out the rest.
void RunStartUpOffers(Application& app);

// "Daily Tips..." and the end of start-up: the tip window, shown modally.
void ShowDailyTips(Application& app);

}  // namespace qv::app
