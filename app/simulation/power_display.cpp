/*
 * Maps the power state to what the main switch and its indicator show. The two Show functions
 * apply the lookups to labels owned by the caller and keep no state, so they must be called again
 * on each change.
 */
#include "app/simulation/power_display.h"

#include <QLabel>
#include <QPixmap>

#include "app/core/util/qb_colors.h"
#include "app/simulation/power_switch_pictures.h"

namespace qv::app {

QString PowerSwitchToolTip(int32_t state) {
    switch (state) {
    case 0: return QStringLiteral("Main Power Switch (Power Is OFF)");
    case 1: return QStringLiteral("Main Power Switch (Power Is ON)");
    // A disabled switch is not tripped: it says why it does not respond.
    case 3: return QStringLiteral("Main Power Switch (Disabled While The Symbol Grid Is Hidden)");
    default: return QStringLiteral("Main Power Switch (Power Is OFF, Switch Is TRIPPED)");
    }
}

// With indicator type 0, off is 10 and on is 12; any other type swaps them.
int32_t PowerStateColourIndex(int32_t state, int32_t indicatorType) {
    switch (state) {
    case 0: return indicatorType == 0 ? 10 : 12;
    case 1: return indicatorType == 0 ? 12 : 10;
    case 2: return 14;
    case 3: return 8;
    default: return 0;
    }
}

void ShowPowerSwitchState(QLabel& image, int32_t labelType, int32_t state) {
    // Only the picture number needs the clamp. State 5 with label type 0 uses picture 13 + 2 = 15,
    // and the tool tip's default case also reads as tripped.
    const int32_t shown = state >= 0 && state <= 3 ? state : 2;
    image.setPixmap(QPixmap::fromImage(PowerSwitchPicture(PowerSwitchPictureNumber(labelType, shown))));
    image.setToolTip(PowerSwitchToolTip(state));
}

void ShowPowerStateColor(QLabel& indicator, int32_t indicatorType, int32_t state) {
    const int32_t bgr = QBColor(PowerStateColourIndex(state, indicatorType));
    QPalette palette = indicator.palette();
    palette.setColor(QPalette::Window, BgrColor(bgr));
    indicator.setPalette(palette);
    // A label does not paint its Window colour unless it fills its own background.
    indicator.setAutoFillBackground(true);
}

}  // namespace qv::app
