#pragma once

#include <string>

class QWidget;

namespace qv::app {

class AppContext;

// The PDF file to print into, chosen by the user (app.print.ChoosePdfFile
// where set, else the save dialog over `owner`) and offered again, with the
// name chosen, where a link on its way is one that the rule of links does
// not follow (refused_links.h); empty when the user gave up.
std::string ChoosePdfFile(AppContext& app, QWidget* owner, const std::string& suggested);

}  // namespace qv::app
