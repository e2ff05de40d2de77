/*
 * Small helpers for the editing dialogs. A colour box keeps its index in a property beside the
 * painted colour, so ShownColour can read back what ShowColour set.
 */
#include "app/editing/dialogs/dialog_support.h"

#include <QDialog>
#include <QLabel>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbols/window/symbol_library_window.h"

namespace qv::app {

void HideLibraryToolTip(AppContext& app) {
    if (!app.window()) return;
    if (auto* library = app.window()->findChild<SymbolLibraryWindow*>()) library->ResetToolTip();
}

QLabel* MakeColourBox(QWidget* parent, const QString& name) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setLineWidth(1);
    // Without this the label would not paint its Window colour, which is how the colour is shown.
    box->setAutoFillBackground(true);
    box->setFixedSize(44, 20);
    box->setProperty("colourIndex", -1);
    return box;
}

void ShowColour(QLabel* box, int32_t colourIndex) {
    if (!box) return;
    QPalette palette = box->palette();
    // A negative index returns the box to the default window colour.
    palette.setColor(QPalette::Window, colourIndex >= 0 ? QBQColor(colourIndex) : QPalette().color(QPalette::Window));
    box->setPalette(palette);
    box->setProperty("colourIndex", colourIndex);
    box->update();
}

int32_t ShownColour(const QLabel* box) { return box ? box->property("colourIndex").toInt() : -1; }

int RunCentred(AppContext& app, QDialog& dialog) {
    // The size must be final before centring, which depends on it.
    dialog.adjustSize();
    CenterForm(dialog);
    HideLibraryToolTip(app);
    return dialog.exec();
}

}  // namespace qv::app
