#include "app/core/widgets/program_message_box.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

namespace qv::app {

namespace {

// A paragraph's end and a line's end within one, as the label's text holds
// them; both are a line feed on the clipboard.
constexpr QChar kParagraphEnd = u'\n';
constexpr QChar kLineEnd = QChar::LineSeparator;

QString clipboardLines(QString text) {
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// A button's caption without the mark of its access letter.
QString withoutAccessMark(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

}  // namespace

ProgramMessageBox::ProgramMessageBox(QWidget* parent) : QMessageBox(parent) {
    // A name holding "<b>" is a name, not a mark-up.
    setTextFormat(Qt::PlainText);
    letTheTextBeSelected();
    // Qt's label offers a menu over a link alone: the text's is the box's.
    if (QLabel* label = messageLabel()) label->installEventFilter(this);
}

void ProgramMessageBox::setMessage(const std::string& text) { setText(MessageParagraphs(text)); }

QString ProgramMessageBox::copiedText() const {
    const QLabel* label = messageLabel();
    if (label && label->hasSelectedText()) return clipboardLines(label->selectedText());
    // The buttons in the platform's order, which the order of their flags
    // follows: OK Cancel, Abort Retry Ignore, Yes No Cancel, Retry Cancel.
    QStringList captions;
    for (uint flag = QMessageBox::FirstButton; flag <= QMessageBox::LastButton; flag <<= 1)
        if (const QAbstractButton* shown = button(static_cast<StandardButton>(flag)))
            captions << withoutAccessMark(shown->text());
    return WholeMessageBoxText(windowTitle(), clipboardLines(text()), captions);
}

void ProgramMessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copiedText());
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void ProgramMessageBox::changeEvent(QEvent* event) {
    QMessageBox::changeEvent(event);
    // A new style gives the label the style's own way of taking the mouse.
    if (event->type() == QEvent::StyleChange) letTheTextBeSelected();
}

bool ProgramMessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && watched == messageLabel()) {
        offerTextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QMessageBox::eventFilter(watched, event);
}

void ProgramMessageBox::offerTextMenu(const QPoint& at) {
    QLabel* label = messageLabel();
    auto* menu = new QMenu(label);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+C is the box's own key: the menu names it, as an edit menu does.
    menu->addAction(QStringLiteral("&Copy\t") + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
                    this, [this] { QGuiApplication::clipboard()->setText(copiedText()); });
    menu->addAction(QStringLiteral("Select &All"), this,
                    [label] { label->setSelection(0, static_cast<int>(label->text().size())); });
    // Closed, it gives the keyboard back to the button that had it.
    menu->popup(at);
}

QLabel* ProgramMessageBox::messageLabel() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

void ProgramMessageBox::letTheTextBeSelected() {
    // By the mouse alone, and a click there takes no focus (Qt's label would
    // take it): the keys stay with the buttons.
    if (QLabel* label = messageLabel()) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFocusPolicy(Qt::NoFocus);
    }
}

QString MessageParagraphs(const std::string& text) {
    const QString given = QString::fromStdString(text);
    QString laid;
    laid.reserve(given.size());
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (given[i] == u'\r') {
            if (i + 1 < given.size() && given[i + 1] == u'\n') ++i;
            laid += kParagraphEnd;
        } else if (given[i] == u'\n') {
            laid += kLineEnd;
        } else {
            laid += given[i];
        }
    }
    return laid;
}

QString WholeMessageBoxText(const QString& caption, const QString& message, const QStringList& buttons) {
    const QString rule = QStringLiteral("---------------------------\n");
    QString row;
    for (const QString& button : buttons) row += button + QStringLiteral("   ");
    return rule + caption + u'\n' + rule + message + u'\n' + rule + row + u'\n' + rule;
}

}  // namespace qv::app
