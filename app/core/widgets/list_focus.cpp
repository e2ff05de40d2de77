#include "app/core/widgets/list_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace qv::app {

namespace {

// A list none of whose entries is current: the one the focus would choose
// for.
QAbstractItemView* listWithoutCurrent(QObject* watched) {
    auto* view = qobject_cast<QAbstractItemView*>(watched);
    return view && view->model() && view->selectionModel() && !view->currentIndex().isValid() ? view : nullptr;
}

QModelIndex firstEntry(const QAbstractItemView& view) {
    const auto* list = qobject_cast<const QListView*>(&view);
    return view.model()->index(0, list ? list->modelColumn() : 0, view.rootIndex());
}

// Current without anyone being told, nothing selected.
void makeCurrentQuietly(QItemSelectionModel& selection, const QModelIndex& entry) {
    const QSignalBlocker quiet(selection);
    selection.setCurrentIndex(entry, QItemSelectionModel::NoUpdate);
}

// Qt moves from no current entry to the first whatever the key. End and
// Page Down go on as from the first entry instead, as a list whose focus
// chose the first had them; where that takes them nowhere, the first entry
// is their choice.
bool moveOnFromTheFirst(QAbstractItemView& view, QKeyEvent& key) {
    const QModelIndex first = firstEntry(view);
    if (!first.isValid()) return false;
    makeCurrentQuietly(*view.selectionModel(), first);
    QCoreApplication::sendEvent(&view, &key);
    if (view.currentIndex() == first) {
        makeCurrentQuietly(*view.selectionModel(), QModelIndex());
        view.setCurrentIndex(first);
    }
    return true;
}

// The list has the keyboard itself: a box's list of completions, whose
// focus is the box's, leaves the box's keys to the box and shows no focus.
bool hasOwnFocus(const QAbstractItemView& view) { return QApplication::focusWidget() == &view; }

// The list whose entries `watched` shows.
QAbstractItemView* listOfEntries(QObject* watched) {
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    return view && view->viewport() == watched ? view : nullptr;
}

class ListChoicesToTheUser : public QObject {
public:
    explicit ListChoicesToTheUser(QObject& lifetime) : QObject(&lifetime) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (QAbstractItemView* view = listOfEntries(watched)) return paintEntries(*view, event);
            break;
        case QEvent::FocusIn: {
            // Qt's lists choose nothing when a click gives them the focus:
            // the focus comes in that way whatever brought it.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) break;
            QAbstractItemView* view = listWithoutCurrent(watched);
            if (!view) break;
            QFocusEvent asAClickGivesIt(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(view, &asAClickGivesIt);
            return true;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_End && key->key() != Qt::Key_PageDown) break;
            QAbstractItemView* view = listWithoutCurrent(watched);
            if (view && hasOwnFocus(*view)) return moveOnFromTheFirst(*view, *key);
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Qt shows a list's focus on its current entry only: with none, the
    // focus goes around the entries, drawn over them. Once an entry is
    // current or the focus gone, the whole list is drawn again, as Qt
    // redraws only the entries that changed.
    bool paintEntries(QAbstractItemView& view, QEvent* event) {
        QWidget* entries = view.viewport();
        if (painting_ == entries) return false;
        if (!hasOwnFocus(view) || !listWithoutCurrent(&view)) {
            if (framed_.remove(entries)) entries->update();
            return false;
        }
        if (!framed_.contains(entries)) {
            framed_.insert(entries);
            connect(entries, &QObject::destroyed, this, &ListChoicesToTheUser::forget, Qt::UniqueConnection);
        }
        painting_ = entries;
        QCoreApplication::sendEvent(entries, event);
        painting_ = nullptr;
        QPainter painter(entries);
        DrawFocusWithoutChoice(painter, *entries);
        return true;
    }

    void forget(QObject* gone) { framed_.remove(gone); }

    // The list drawn by Qt before its focus is drawn over it.
    QObject* painting_ = nullptr;
    QSet<QObject*> framed_;
};

}  // namespace

void DrawFocusWithoutChoice(QPainter& painter, const QWidget& list) {
    QStyleOptionFocusRect focus;
    focus.initFrom(&list);
    // Shown however the focus came, as a list shows it on its current entry.
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.backgroundColor = list.palette().color(list.backgroundRole());
    list.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &list);
}

void LeaveListChoicesToTheUser(QObject& lifetime) {
    QApplication::instance()->installEventFilter(new ListChoicesToTheUser(lifetime));
}

}  // namespace qv::app
