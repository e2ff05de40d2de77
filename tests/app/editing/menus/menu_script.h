#pragma once

// Answers the program's context menus in a test: each menu shown is
// recorded with its visible items, pictured when asked, and answered with
// the item of a given caption (or none).

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <string>

#include "app/editing/menus/popup_menus.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

class MenuScript {
public:
    // `pane`: the diagram pane whose right press opens the menus; the button
    // is let go there when the menu is answered, as the user lets it go
    // over the menu before anything the chosen item opens.
    explicit MenuScript(app::PopupMenus& form, QWidget* pane = nullptr) : pane_(pane) {
        form.chooser = [this](QMenu& menu, QPoint) { return answer(menu); };
    }

    // The item to choose in the next menu, by its caption; empty: none.
    void choose(const QString& caption) { choice_ = caption; }
    // The next menu is pictured as <test output>/<name>.png.
    void picture(const std::string& name) { picture_ = name; }

    QStringList menus;     // the object names of the menus shown, in order
    QStringList captions;  // the last menu's visible items ("-" a separator)
    QStringList disabled;  // its visible items that cannot be chosen

    QAction* item(const QString& caption) const {
        for (QAction* action : last_ ? last_->actions() : QList<QAction*>())
            if (action->isVisible() && action->text() == caption) return action;
        return nullptr;
    }

private:
    QAction* answer(QMenu& menu) {
        last_ = &menu;
        menus << menu.objectName();
        captions.clear();
        disabled.clear();
        for (QAction* action : menu.actions()) {
            if (!action->isVisible()) continue;
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator() && !action->isEnabled()) disabled << action->text();
        }
        if (!picture_.empty()) {
            // Shown as the user sees it, then taken down again.
            menu.popup(QPoint(20, 20));
            QApplication::processEvents();
            menu.grab().toImage().save(QString::fromStdString((testOutputFolder() / (picture_ + ".png")).string()));
            menu.hide();
            picture_.clear();
        }
        QAction* chosen = choice_.isEmpty() ? nullptr : item(choice_);
        choice_.clear();
        if (pane_ && (QGuiApplication::mouseButtons() & Qt::RightButton))
            QTest::mouseRelease(pane_, Qt::RightButton, {}, QPoint(1, 1));
        return chosen;
    }

    QWidget* pane_ = nullptr;
    QMenu* last_ = nullptr;
    QString choice_;
    std::string picture_;
};

}  // namespace qv::test
