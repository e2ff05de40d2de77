#pragma once

// What a box tells the user in the tip below it (box_tip.h).

#include <QLabel>
#include <QString>
#include <QWidget>

namespace qv::test {

// The words shown at the box; empty while it shows none.
inline QString toldAtBox(const QWidget& box) {
    const auto* tip = box.findChild<QLabel*>(QStringLiteral("boxTip"), Qt::FindDirectChildrenOnly);
    return tip && tip->isVisible() ? tip->text() : QString();
}

}  // namespace qv::test
