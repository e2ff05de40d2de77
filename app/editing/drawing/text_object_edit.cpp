#include "app/editing/drawing/text_object_edit.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/util/fixed_text.h"
#include "app/core/util/stored_letters.h"
#include "app/core/widgets/box_text.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kBold = 16, kItalic = 32, kUnderline = 64;

// A typing limit on a plain text box for one edit, in letters as stored:
// what is typed or pasted past it is cut off, while a text loaded longer
// than the limit stays whole. The limit ends when the box is hidden (the
// edit ends), so the next edit in that box, of any text, is not held to it.
class TextLengthLimit : public QObject {
public:
    explicit TextLengthLimit(QPlainTextEdit* box) : QObject(box), box_(box) {
        setObjectName(QStringLiteral("TextLengthLimit"));
        connect(box, &QPlainTextEdit::textChanged, this, &TextLengthLimit::changed);
        box->installEventFilter(this);
    }
    static TextLengthLimit* of(QPlainTextEdit* box) {
        auto* limit = box->findChild<TextLengthLimit*>(QStringLiteral("TextLengthLimit"), Qt::FindDirectChildrenOnly);
        return limit ? limit : new TextLengthLimit(box);
    }
    void set(int32_t maximum) {
        maximum_ = maximum;
        kept_ = StoredLetterCount(box_->toPlainText());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::Hide) maximum_ = 0;
        return QObject::eventFilter(watched, event);
    }

private:
    void changed() {
        QString text = box_->toPlainText();
        // Nothing goes past the longer of the limit and the text it had.
        const int32_t allowed = std::max(maximum_, kept_);
        if (maximum_ > 0 && StoredLetterCount(text) > allowed) {
            // What was just typed or pasted ends at the cursor: its tail goes.
            QTextCursor cursor = box_->textCursor();
            const int32_t end = cursor.position();
            cursor.setPosition(CutToStoredLetters(text, end, allowed));
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            const QSignalBlocker quiet(box_);
            cursor.removeSelectedText();
            box_->setTextCursor(cursor);
        }
        kept_ = StoredLetterCount(box_->toPlainText());
    }

    QPlainTextEdit* box_;
    int32_t maximum_ = 0;
    int32_t kept_ = 0;
};

QPlainTextEdit* textBox(AppContext& app, int32_t pane) {
    if (!app.window()) return nullptr;
    return app.window()->findChild<QPlainTextEdit*>(QStringLiteral("Text1(%1)").arg(pane));
}

}  // namespace

std::string DrawingObjectText(int32_t set, int32_t n) {
    if (n < 1) return {};
    const int32_t length = GETDRAWINGTEXTLENGTH(set, n);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    GETDRAWINGTEXT(set, n, buffer.data(), length + 1);
    return cp1252ToUtf8(std::string(buffer.data()));
}

std::string HighlightedTextBoxesText() {
    return DrawingObjectText(0, GETHIGHLIGHTEDTEXTBOXESTEXTARRAYINDEX(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0)));
}

void BeginTextObjectEdit(AppContext& app, int32_t pane, int32_t set, int32_t object, float zoom) {
    QPlainTextEdit* box = textBox(app, pane);
    if (!box || object < 1 || object > GETUBDRAWINGOBJECTS(set)) return;
    CallHook(app.shellHooks.SetCrosshairPointers);
    if (set == 0) SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane, object);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(set, object, &o);
    QApplication::processEvents();

    const RUNGCORE_POINT scroll = PaneScroll(app, pane);
    QFont font(QString::fromStdString(TrimBlanks(EngineText(o.FontIndex, GETFONTNAMELENGTH, GETFONTNAME))));
    font.setPointSizeF(std::max(1.0, o.FontSize * static_cast<double>(zoom)));
    font.setBold((o.FontFlags & kBold) != 0);
    font.setItalic((o.FontFlags & kItalic) != 0);
    font.setUnderline((o.FontFlags & kUnderline) != 0);
    box->setFont(font);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    box->setPalette(colours);
    box->setGeometry(o.X1 - scroll.X + 1, o.Y1 - scroll.Y + 1, std::max(1, o.X2 - o.X1 - 1),
                     std::max(1, o.Y2 - o.Y1 - 1));
    box->setVisible(true);
    box->setEnabled(true);
    // The limit comes after the text, so a longer stored text stays whole.
    TextLengthLimit* limit = TextLengthLimit::of(box);
    limit->set(0);
    {
        const QSignalBlocker quiet(box);
        FillBox(*box, DrawingObjectText(set, o.TextIndex));
    }
    limit->set(o.FillColor);
    box->moveCursor(QTextCursor::End);
    box->raise();
    box->setFocus();
}

void HideTextEditors(AppContext& app) {
    for (int32_t pane = 0; pane < 2; ++pane)
        if (QPlainTextEdit* box = textBox(app, pane)) box->setVisible(false);
}

}  // namespace qv::app
