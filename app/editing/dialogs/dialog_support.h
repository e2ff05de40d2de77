#pragma once

// What the small editing dialogs share: hiding the library's tool tip when
// they come up, and the boxes that show a standard colour.

#include <QString>
#include <cstdint>

class QDialog;
class QLabel;
class QWidget;

namespace qv::app {

class AppContext;

// The symbol library window's hover tip would stand over a modal dialog.
void HideLibraryToolTip(AppContext& app);

// A sunken box that shows one of the sixteen standard colours.
QLabel* MakeColourBox(QWidget* parent, const QString& name);
void ShowColour(QLabel* box, int32_t colourIndex);
// The standard colour a box shows, -1 none.
int32_t ShownColour(const QLabel* box);

// Centres the dialog, hides the tool tip and runs it modally; the result of
// QDialog::exec.
int RunCentred(AppContext& app, QDialog& dialog);

}  // namespace qv::app
