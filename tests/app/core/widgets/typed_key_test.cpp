/*
 * Checks the key-to-text rule against a real line edit: each key in a table goes once to TypedText
 * as a hand-built event and once to a QLineEdit, and both results must equal the same expected
 * string, so the two cannot drift apart unnoticed.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "app/core/widgets/typed_key.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

using qv::app::TypedText;

// A filter lets through what it judges no typing: that must be what a text
// box types nothing for, or a key would pass the filter and type unjudged.
TEST(TypedKey, IsWhatATextBoxTypes) {
    // The clipboard and the line edits below need the application, so a failure here ends the
    // test.
    ASSERT_TRUE(qv::test::widgetApplicationReady());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        // Empty means the key types nothing, whatever text it carries: Ctrl+5 carries "5" and
        // types nothing, while Ctrl+Alt+@ does type "@".
        const char* typed;
    } cases[] = {
        {Qt::Key_5, Qt::NoModifier, "5", "5"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
        {Qt::Key_5, Qt::AltModifier, "5", "5"},
        {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "@"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", ""},
        {Qt::Key_Backtab, Qt::ShiftModifier, "\t", ""},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", ""},
        {Qt::Key_Return, Qt::NoModifier, "\r", ""},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", ""},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", ""},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", ""},
        {Qt::Key_Left, Qt::NoModifier, "", ""},
        {Qt::Key_Home, Qt::ShiftModifier, "", ""},
        {Qt::Key_V, Qt::ControlModifier, "\x16", ""},
        {Qt::Key_5, Qt::ControlModifier, "5", ""},
        {Qt::Key_Percent, Qt::ControlModifier | Qt::ShiftModifier, "%", ""},
    };
    QGuiApplication::clipboard()->clear();  // Ctrl+V pastes nothing
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers, text);
        EXPECT_EQ(TypedText(key), QString::fromLatin1(c.typed)) << "key " << c.key << " modifiers " << c.modifiers;
        // A new box for each case, or the "5" of the first would still stand before the "A" of the
        // second.
        QLineEdit box;
        box.show();
        QTest::sendKeyEvent(QTest::Press, &box, c.key, text, c.modifiers);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed)) << "typed in a box: key " << c.key;
    }
}

}  // namespace
