#pragma once

#include <string>

class QWidget;

namespace qv::app {

class AppContext;

// The PDF file to print into, chosen by the user (app.print.ChoosePdfFile
// where set, else the save dialog over `owner`) and offered again, with the
// name chosen, where it cannot be written (a link on its way that the rule
// of links does not follow or that leads to no file, the rights:
// refused_links.h); empty when the user gave up.
std::string ChoosePdfFile(AppContext& app, QWidget* owner, const std::string& suggested);

}  // namespace qv::app
