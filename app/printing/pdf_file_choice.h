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

// The PDF file a print of the open document proposes: the document's own
// file (the diagram's or the legend's) named with `suffix` and ".pdf" after
// its name, beside it where its folder takes files, else in the work
// folder; "Diagram" or "Legend" in the work folder for a document without
// a file of its own yet.
std::string ProposedPdfPath(const AppContext& app, const std::string& suffix);

}  // namespace qv::app
