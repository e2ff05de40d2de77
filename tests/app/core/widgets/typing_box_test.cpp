/*
 * Checks TakesTyping against a table of widgets: each row pairs a factory with the expected
 * answer, and one loop builds the widget, asks about it and destroys it.
 */
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "app/core/widgets/typing_box.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

// The boxes text is typed into, and the controls that only show, choose or
// press: read-only and disabled boxes take no typing.
TEST(TypingBox, TheBoxesTextIsTypedInto) {
    // Qt aborts when a widget is constructed without a QApplication, so the test ends here, before
    // a factory runs.
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    const struct {
        const char* control;
        // The table holds factories, so a widget exists only during its own row; the caller owns
        // what comes back.
        std::function<QWidget*()> make;
        bool typing;
    } cases[] = {
        {"text box", [] { return new QPlainTextEdit; }, true},
        {"rich text box", [] { return new QTextEdit; }, true},
        {"line", [] { return new QLineEdit; }, true},
        {"spin box", [] { return new QSpinBox; }, true},
        {"spin box of fractions", [] { return new QDoubleSpinBox; }, true},
        {"list box typed into",
         [] {
             auto* box = new QComboBox;
             // A new QComboBox is not editable; without this call the row would equal "list box
             // chosen from", which expects false.
             box->setEditable(true);
             return box;
         },
         true},
        {"list box chosen from", [] { return new QComboBox; }, false},
        {"list", [] { return new QListWidget; }, false},
        {"button", [] { return new QPushButton; }, false},
        {"read-only line",
         [] {
             auto* line = new QLineEdit;
             line->setReadOnly(true);
             return line;
         },
         false},
        {"read-only text box",
         [] {
             auto* text = new QPlainTextEdit;
             text->setReadOnly(true);
             return text;
         },
         false},
        {"disabled line",
         [] {
             auto* line = new QLineEdit;
             // Disabling leaves isReadOnly() false, so this row tests a condition the read-only
             // rows do not.
             line->setEnabled(false);
             return line;
         },
         false},
    };
    for (const auto& c : cases) {
        // The widget has no parent to delete it and is never shown, so the answer cannot depend on
        // visibility or focus.
        const std::unique_ptr<QWidget> control(c.make());
        EXPECT_EQ(qv::app::TakesTyping(*control), c.typing) << c.control;
    }
}

}  // namespace
