#include "app/core/widgets/text_box.h"

#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <memory>

#include "app/core/util/stored_letters.h"

namespace qv::app {

namespace {

QString withoutTabs(QString text) {
    BlankTypedTabs(text, 0, static_cast<int32_t>(text.size()));
    return text;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    stopTabsAtABlank();
}

void TextBox::StartUndoAfresh() { document()->clearUndoRedoStacks(); }

void TextBox::keyPressEvent(QKeyEvent* event) {
    // Tab with Ctrl, Alt or the Meta key held, or with no control to move
    // to, and any other key whose text is a tab: typed, nothing.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->text().contains(QLatin1Char('\t'))) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().contains(QLatin1Char('\t'))) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    const std::unique_ptr<QInputMethodEvent> blanked(event->clone());
    blanked->setCommitString(withoutTabs(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QPlainTextEdit::inputMethodEvent(blanked.get());
    event->setAccepted(blanked->isAccepted());
}

void TextBox::insertFromMimeData(const QMimeData* source) {
    // The box takes plain text alone.
    if (!source || !source->hasText()) return;
    QMimeData plain;
    plain.setText(withoutTabs(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

void TextBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) stopTabsAtABlank();
}

void TextBox::stopTabsAtABlank() {
    setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
}

}  // namespace qv::app
