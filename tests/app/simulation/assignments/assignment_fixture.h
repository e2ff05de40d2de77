#pragma once

// A started program with a new diagram whose devices are placed from the
// shipped standard library, and helpers to open the assignment dialogs on
// them the way the symbol menu does.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <memory>
#include <string>

#include "app/editing/cells/cell_texts.h"
#include "app/simulation/assignments/assignment_dialog.h"
#include "app/simulation/assignments/tab_strip.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace qv::test {

struct At {
    int32_t rung, layer, col;
};

inline LADINDEX cellOf(const At& at) {
    LADINDEX cell{};
    GETLADINDEX(at.rung, at.layer, at.col, &cell);
    return cell;
}

inline int32_t classOf(const At& at) {
    const int32_t symbol = GETLADINDEXSYMBOLPTR(at.rung, at.layer, at.col);
    return symbol > 0 ? GETLADSYMBOLCLASS(symbol) : 0;
}

inline int32_t classTypeOf(const At& at) {
    const int32_t symbol = GETLADINDEXSYMBOLPTR(at.rung, at.layer, at.col);
    return symbol > 0 ? GETLADSYMBOLCLASSTYPE(symbol) : 0;
}

class AssignmentTest : public EditingTest {
protected:
    // Places a standard symbol with the mouse and names it.
    At put(const std::string& symbol, At at, const std::string& description = {}) {
        placeWithMouse(symbol, at.rung, at.layer, at.col);
        EXPECT_GT(GETLADINDEXSYMBOLPTR(at.rung, at.layer, at.col), 0) << symbol;
        if (!description.empty()) app::SetCellText(at.rung, at.layer, at.col, app::kCellDescription, description);
        return at;
    }

    template <class T>
    static T* control(QWidget& dialog, const QString& name) {
        T* found = dialog.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static QString text(QWidget& dialog, const QString& name) {
        if (auto* label = dialog.findChild<QLabel*>(name)) return label->text();
        if (auto* box = dialog.findChild<QLineEdit*>(name)) return box->text();
        ADD_FAILURE() << "no text control " << name.toStdString();
        return {};
    }
    // The four boxes of a delay row ("Text1" or "Text2").
    static std::vector<QString> boxes(QWidget& dialog, const char* row) {
        std::vector<QString> texts;
        for (int i = 0; i < 4; ++i) texts.push_back(text(dialog, QStringLiteral("%1(%2)").arg(row).arg(i)));
        return texts;
    }
    static void setBoxes(QWidget& dialog, const char* row, std::initializer_list<int> values) {
        int i = 0;
        for (int value : values)
            control<QLineEdit>(dialog, QStringLiteral("%1(%2)").arg(row).arg(i++))->setText(QString::number(value));
    }
    static void click(QWidget& dialog, const QString& name) { control<QAbstractButton>(dialog, name)->click(); }

    // The dialog and the symbol menu's edit it is opened in, which ends
    // when the dialog has gone.
    struct MenuDialog {
        std::unique_ptr<AsItsLauncher> edit;
        std::unique_ptr<app::AssignmentDialog> dialog;
        app::AssignmentDialog* get() const { return dialog.get(); }
        app::AssignmentDialog* operator->() const { return dialog.get(); }
        app::AssignmentDialog& operator*() const { return *dialog; }
    };

    // The dialog as the symbol menu prepares it for the cell.
    MenuDialog assignmentDialog(const At& child, int32_t setType = 0) {
        MenuDialog opened{std::make_unique<AsItsLauncher>(*app),
                          std::make_unique<app::AssignmentDialog>(*app, &window())};
        opened->Setup(child.rung, child.layer, child.col, classTypeOf(child), classOf(child), setType);
        opened->SetTabRow(classTypeOf(child), setType);
        return opened;
    }

    // The row of the list whose cell is `at` (the first such line).
    static int rowOf(const app::AssignmentDialog& dialog, const At& at, int32_t mode = -1) {
        const auto& items = dialog.listItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Rung == at.rung && items[i].Layer == at.layer && items[i].Column == at.col &&
                (mode < 0 || items[i].Mode == mode))
                return static_cast<int>(i);
        return -1;
    }

    // Chooses the parent's line and presses "Ok".
    void assign(const At& child, const At& parent, int32_t setType = 0, bool delayed = false) {
        auto dialog = assignmentDialog(child, setType);
        pick(*dialog, parent);
        if (delayed) click(*dialog, QStringLiteral("SSOption1(1)"));
        click(*dialog, QStringLiteral("SSCommand1(0)"));
    }

    // Goes to the tab that lists the parent and selects its line.
    static void pick(app::AssignmentDialog& dialog, const At& parent, int32_t mode = -1) {
        app::TabStrip* tabs = dialog.tabStrip();
        for (int t = 0; t < tabs->count() && rowOf(dialog, parent, mode) < 0; ++t) tabs->setCurrentIndex(t);
        const int row = rowOf(dialog, parent, mode);
        ASSERT_GE(row, 0) << "no line for " << parent.rung << "," << parent.col;
        dialog.list()->setCurrentRow(row);
    }
};

}  // namespace qv::test
