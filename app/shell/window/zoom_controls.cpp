/*
 * Sets up the main window's two magnifiers, the loupe and the lens pane. The loupe is configured
 * once by SetUpLoupeCursor and stays disabled until StartLoupeCursor. The lens gets its look and
 * delay from ConfigureZoomWindow, while ArmZoomWindowForTool and DisarmZoomWindow switch its
 * magnifying with the drawing tool. The lens is handed addresses of fields in the Application, not
 * copies of their values.
 */
#include "app/shell/window/zoom_controls.h"

#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/core/util/qb_colors.h"
#include "app/core/util/twips.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"

namespace qv::app {

void SetUpLoupeCursor(MainWindow& window) {
    LoupeCursor& loupe = *window.loupe();
    // At 15 twips to a pixel, 30 gives 2 and 1095 gives 73, so the loupe is square.
    loupe.setGeometry(TwipsToPixels(30), TwipsToPixels(30), TwipsToPixels(1095), TwipsToPixels(1095));
    loupe.SetBackColor(Qt::white);
    loupe.SetCrosshairWidth(1);
    loupe.SetOutsideColor(Qt::white);
    loupe.SetShowCrosshair(true);
    loupe.SetFirstWindow(window.diagramWindow(0));
    loupe.SetSecondWindow(window.diagramWindow(1));
    // The text boxes are looked up by object name at this moment, so both must already exist under
    // the window.
    loupe.SetFirstTextBox(window.findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)")));
    loupe.SetSecondTextBox(window.findChild<QPlainTextEdit*>(QStringLiteral("Text1(1)")));
    loupe.setEnabled(false);
    loupe.SetFollowPointer(1);
}

void StartLoupeCursor(MainWindow& window) {
    window.loupe()->setEnabled(true);
    window.loupe()->Refresh();
}

// Only the area and the magnification depend on the display size; everything else is fixed.
LensStyle ZoomWindowStyle(int32_t displaySize) {
    LensStyle style;
    style.EdgeMargin = 10;
    style.CrosshairGap = 3;
    style.FrameWidth = 2;
    style.MarkerSize = 8;
    style.MarkerFillColor = QBColor(15);
    style.CrosshairWidth = 1;
    style.FrameStyle = 0;
    style.PixelGridAlpha = 40;
    style.ShowPixelGrid = true;
    style.PixelGridColor = QBColor(0);
    style.CrosshairColor = QBColor(9);
    style.MarkerColor = QBColor(4);
    style.ShowGuide = true;
    style.GuideColor = QBColor(3);
    // Height and width of the area shown, and how much it is enlarged.
    struct Area {
        int32_t Height, Width, Magnification;
    };
    // Columns follow the struct: height, width, magnification. Row 1 shows 65 by 85 enlarged 5
    // times, or 325 by 425. Row 2 shows the same area as row 0, but at 7 times instead of 4.
    static constexpr Area kAreas[3] = {{55, 75, 4}, {65, 85, 5}, {55, 75, 7}};
    // The range test guards the array index: -1 or 3 both take row 1.
    const Area& area = kAreas[displaySize >= 0 && displaySize <= 2 ? displaySize : 1];
    style.AreaHeight = area.Height;
    style.AreaWidth = area.Width;
    style.Magnification = area.Magnification;
    return style;
}

void ConfigureZoomWindow(Application& app) {
    MainWindow* window = app.mainWindow();
    if (!window) return;
    LensPane& lens = *window->lens();
    lens.SetStyle(ZoomWindowStyle(app.settings.ZoomWindowSize));
    lens.BindZoomDelay(&app.settings.ZoomWindowDelay);
    // What a drawing tool or a drag armed stays armed and follows the
    // setting as the user left it: bound again, it looks again where it had
    // stopped looking while switched off. Nothing armed, it stays disarmed.
    if (lens.FollowsMagnifySetting()) lens.BindMagnifyEnabled(&app.settings.ZoomWindowEnabled);
    else lens.SetMagnifyEnabled(false);
}

// The main window must exist when this is called. Points and constraint are cleared so nothing
// from an earlier drag carries over.
void ArmZoomWindowForTool(Application& app) {
    MainWindow& window = *app.mainWindow();
    LensPane& lens = *window.lens();
    lens.SetDragMode(1);
    lens.SetFirstWindow(window.diagramWindow(0));
    lens.SetSecondWindow(window.diagramWindow(1));
    lens.SetPointDrag(0);
    lens.SetOwnerWindow(&window);
    lens.SetToolRecord(&app.editing.CurrentDrawingTool.Type);
    lens.SetFirstPointPicked(0);
    lens.SetSecondPointPicked(0);
    lens.SetConstraint(0);
    // Comes last, so the windows, tool record and cleared points are in place when the lens starts
    // to follow the setting.
    lens.BindMagnifyEnabled(&app.settings.ZoomWindowEnabled);
}

void DisarmZoomWindow(Application& app) {
    if (MainWindow* window = app.mainWindow()) window->lens()->SetMagnifyEnabled(false);
}

}  // namespace qv::app
