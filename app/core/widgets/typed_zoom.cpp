#include "app/core/widgets/typed_zoom.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTimer>
#include <cstdlib>
#include <limits>

namespace qv::app {

namespace {

// Enough for any zoom; more digits typed would only be further off.
constexpr qsizetype kMostDigits = 5;

class TypedZoom : public QObject {
public:
    explicit TypedZoom(QComboBox& box) : QObject(&box), box_(box) {
        pause_.setSingleShot(true);
        connect(&pause_, &QTimer::timeout, this, &TypedZoom::choose);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) choose();
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) typed_.clear();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !typed_.isEmpty()) {
            choose();
            return true;
        }
        const QString text = key->text();
        const bool digit = text.size() == 1 && text[0].isDigit() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!digit) return QObject::eventFilter(watched, event);
        if (typed_.size() < kMostDigits) typed_ += text;
        pause_.start(QApplication::keyboardInputInterval());
        return true;
    }

private:
    void choose() {
        pause_.stop();
        if (typed_.isEmpty()) return;
        const int index = NearestZoomEntry(box_, typed_.toInt());
        typed_.clear();
        if (index < 0) return;
        box_.hidePopup();
        box_.setCurrentIndex(index);
        // The list, opened again, stands on the entry chosen.
        box_.view()->setCurrentIndex(box_.model()->index(index, box_.modelColumn()));
        // Chosen as a click on the entry chooses it: the box's own handler
        // zooms.
        emit box_.activated(index);
    }

    QComboBox& box_;
    QString typed_;
    QTimer pause_;
};

}  // namespace

int NearestZoomEntry(const QComboBox& box, int percent) {
    int nearest = -1, distance = std::numeric_limits<int>::max();
    for (int i = 0; i < box.count(); ++i) {
        bool number = false;
        const int entry = box.itemText(i).chopped(1).toInt(&number);
        if (!number) continue;
        if (std::abs(entry - percent) < distance) nearest = i, distance = std::abs(entry - percent);
    }
    return nearest;
}

void TakeTypedZoom(QComboBox& box) {
    // Typed into the box, or into its list while it is open.
    auto* typing = new TypedZoom(box);
    box.installEventFilter(typing);
    box.view()->installEventFilter(typing);
}

}  // namespace qv::app
