#include "app/core/widgets/text_box.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

#include "app/core/util/stored_letters.h"

namespace qv::app {

namespace {

QString withoutTabs(QString text) {
    BlankTypedTabs(text, 0, static_cast<int32_t>(text.size()));
    return text;
}

// The stops that give each tab of the document the room a blank takes in
// its place, kerning and all: where the text after the tab starts when the
// tab is read as a blank, on its line as the box breaks it. A stop counts
// from its line's start (the box lays a line out before it places it past
// the margin).
QList<QTextOption::Tab> stopsWhereBlanksWouldEnd(QTextDocument& document) {
    QList<QTextOption::Tab> stops;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (!text.contains(QLatin1Char('\t'))) continue;
        // Lays the block out where it is not yet: its lines' width.
        document.documentLayout()->blockBoundingRect(block);
        if (block.layout()->lineCount() == 0) continue;
        const qreal width = block.layout()->lineAt(0).width();
        QString blanked = text;
        blanked.replace(QLatin1Char('\t'), QLatin1Char(' '));
        QTextLayout asBlanks(blanked, document.defaultFont());
        QTextOption option = document.defaultTextOption();
        option.setTabs({});
        asBlanks.setTextOption(option);
        asBlanks.beginLayout();
        for (QTextLine line = asBlanks.createLine(); line.isValid(); line = asBlanks.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
        }
        asBlanks.endLayout();
        for (qsizetype at = text.indexOf(QLatin1Char('\t')); at >= 0; at = text.indexOf(QLatin1Char('\t'), at + 1)) {
            const int position = static_cast<int>(at);
            const QTextLine line = asBlanks.lineForTextPosition(position);
            if (!line.isValid()) continue;
            stops.append(QTextOption::Tab(line.cursorToX(position + 1) - line.x(), QTextOption::LeftTab));
        }
    }
    std::sort(stops.begin(), stops.end(),
              [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    return stops;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    showEachTabAsABlank();
    connect(document(), &QTextDocument::contentsChanged, this, &TextBox::showEachTabAsABlank);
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
    if (event->type() == QEvent::FontChange) showEachTabAsABlank();
}

void TextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // The lines break elsewhere: a tab may start elsewhere on its line.
    showEachTabAsABlank();
}

// Qt's tab stops stand at fixed places along a line, every blank's width
// by the box's distance, so a tab's gap ran from nothing to a blank by where
// it stood ("PW\tON" showed as "PWON"). A stop where the blank would end
// gives every tab a blank's room; the text keeps its tabs. The stops are
// the whole box's: lines whose tabs stand within a blank of each other
// share them, and there one of the gaps is narrower.
void TextBox::showEachTabAsABlank() {
    if (placingTabStops_) return;
    placingTabStops_ = true;
    // Where no stop is set (a tab past the last), still no wider than a blank.
    setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    const QList<QTextOption::Tab> stops = stopsWhereBlanksWouldEnd(*document());
    QTextOption option = document()->defaultTextOption();
    if (option.tabs() != stops) {
        option.setTabs(stops);
        document()->setDefaultTextOption(option);
    }
    placingTabStops_ = false;
}

}  // namespace qv::app
