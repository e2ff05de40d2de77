// The status line: the status text on the left, then the rung, column and
// type fields. The text's field is as wide as its text needs (a symbol armed
// for placing says how to place it and how to stop), so it is never cut off;
// the fields after it move right and the type field gives up its width.

#include <QLabel>

#include <algorithm>

#include "app/shell/window/main_window.h"
#include "app/shell/window/status_line_sizes.h"

namespace qv::app {

namespace {

constexpr int kTextLeft = 52;
// Right of the status text, inside its panel.
constexpr int kTextGap = kStatusLeftWidth - kTextLeft - kStatusTextWidth;
// What the rung and column fields take with a little of the type field.
constexpr int kFieldsWidth = 300;

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

}  // namespace

void MainWindow::LayOutStatusLine() {
    const int W = centre_->width();
    const bool fields = !statusRight_->isHidden();
    const int room = std::max(W - kTextLeft - kTextGap - (fields ? kFieldsWidth : 0), kStatusTextWidth);
    const int textWidth = std::clamp(statusText_->sizeHint().width(), kStatusTextWidth, room);
    statusText_->setGeometry(kTextLeft, 2, textWidth, kStatusHeight - 4);
    if (!fields) {
        statusLeft_->setGeometry(0, statusLeft_->y(), W, kStatusHeight);
        return;
    }
    const int leftWidth = kTextLeft + textWidth + kTextGap;
    statusLeft_->setGeometry(0, statusLeft_->y(), leftWidth, kStatusHeight);
    statusRight_->setGeometry(leftWidth - 1, statusRight_->y(), W - leftWidth + 1, kStatusHeight);
    const int fieldLeft[3] = {4, 96, 200};
    const int valueWidth[3] = {48, 48, 0};
    for (int i = 0; i < 3; ++i) {
        auto* label = qobject_cast<QLabel*>(control(indexed("pnlstatus", 3 + i)));
        label->adjustSize();
        label->move(fieldLeft[i], 3);
        QWidget* value = control(indexed("pnlstatus", 6 + i));
        const int left = label->x() + label->width() + 2;
        const int width = i == 2 ? std::max(statusRight_->width() - left - 9, 40) : valueWidth[i];
        value->setGeometry(left, 2, width, kStatusHeight - 4);
    }
}

}  // namespace qv::app
