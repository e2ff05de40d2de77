#include "app/shell/panes/cell_text_editor.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/util/fixed_text.h"
#include "app/core/widgets/box_text.h"
#include "app/core/widgets/text_box.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/text_object_edit.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kEditedObjectStatus = 16;

std::string fontName(int32_t index) {
    return TrimBlanks(EngineText(index, GETFONTNAMELENGTH, GETFONTNAME));
}

// The first drawing object of the set that is being edited, 0 none.
int32_t editedObject(int32_t set) {
    const int32_t count = GETUBDRAWINGOBJECTS(set);
    for (int32_t n = 1; n <= count; ++n)
        if (GETDRAWINGOBJECTSTATUS(set, n) == kEditedObjectStatus) return n;
    return 0;
}

}  // namespace

CellTextEditor::CellTextEditor(AppContext& app, QWidget* window0, QWidget* window1)
    : QObject(window0), app_(app), windows_{window0, window1} {
    for (int32_t w = 0; w < 2; ++w) {
        auto* box = new TextBox(windows_[static_cast<size_t>(w)]);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(w));
        box->setFrameStyle(0);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->document()->setDocumentMargin(0);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, Qt::white);
        colours.setColor(QPalette::Text, Qt::black);
        box->setPalette(colours);
        box->setEnabled(false);
        box->hide();
        box->installEventFilter(this);
        // Any change of the text, typed, pasted or dropped, is typing that
        // the diagram gets when the text is stored.
        connect(box, &QPlainTextEdit::textChanged, this, [this, w] {
            if (filling_) return;
            keepToMaxLength(w);
            typed_[static_cast<size_t>(w)] = true;
        });
        boxes_[static_cast<size_t>(w)] = box;
    }
}

CellTextEditor::~CellTextEditor() = default;

void CellTextEditor::keepToMaxLength(int32_t window) {
    const size_t w = static_cast<size_t>(window);
    QPlainTextEdit* box = boxes_[w];
    const int32_t length = static_cast<int32_t>(box->toPlainText().size());
    // A text longer than the limit that the box opened with stays; nothing
    // goes past the longer of the two.
    const int32_t allowed = std::max(maxLength_[w], lastLength_[w]);
    if (maxLength_[w] > 0 && length > allowed) {
        filling_ = true;
        QTextCursor cursor = box->textCursor();
        for (int32_t n = length; n > allowed; --n) cursor.deletePreviousChar();
        box->setTextCursor(cursor);
        filling_ = false;
    }
    lastLength_[w] = static_cast<int32_t>(box->toPlainText().size());
}

void CellTextEditor::openOver(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind,
                              int32_t xScroll, int32_t yScroll, void (*formatOf)(int32_t, FONTOPTIONS*),
                              void (*boxOf)(const FONTOPTIONS*, int32_t, const RUNGCORE_RECT*, RUNGCORE_RECT*)) {
    DISPLAY display{};
    SYMBOLSIZE size{};
    FONTOPTIONS format{};
    GETDLLDISPLAYSTRUCTURE(&display, window);
    GETDLLSYMBOLSIZESTRUCTURE(&size, window);
    formatOf(window, &format);
    RUNGCORE_RECT symbolBox{}, box{};
    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &symbolBox, xScroll, yScroll);
    boxOf(&format, layer, &symbolBox, &box);
    OpenCellTextEditor(window, rung, layer, col, kind, format, box, 2);
}

void CellTextEditor::GetDescriptionBox(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t xScroll,
                                       int32_t yScroll) {
    openOver(window, rung, layer, col, kCellDescription, xScroll, yScroll, GETDLLDESCRIPTIONSTRUCTURE,
             GETDESCBOXXYFROMSYMXY);
}

void CellTextEditor::GetWireIdBox(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind,
                                  int32_t xScroll, int32_t yScroll) {
    const bool leftTop = kind == kCellLtWire;
    openOver(window, rung, layer, col, leftTop ? kCellLtWire : kCellRbWire, xScroll, yScroll, GETDLLWIREIDSTRUCTURE,
             leftTop ? GETLTBOXIDXYFROMSYMXY : GETRBBOXIDXYFROMSYMXY);
}

void CellTextEditor::GetTerminalIdBox(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind,
                                      int32_t xScroll, int32_t yScroll) {
    const bool leftTop = kind == kCellLtTerminal;
    openOver(window, rung, layer, col, leftTop ? kCellLtTerminal : kCellRbTerminal, xScroll, yScroll,
             GETDLLTERMINALIDSTRUCTURE, leftTop ? GETLTBOXIDXYFROMSYMXY : GETRBBOXIDXYFROMSYMXY);
}

void CellTextEditor::OpenCellTextEditor(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind,
                                        const FONTOPTIONS& format, const RUNGCORE_RECT& box, int32_t mode) {
    if (mode == 2 && edit_.State == 1) mode = -2;
    if (mode == -1) {
        QApplication::processEvents();
        edit_.State = 0;
        return;
    }
    if (mode != 2 && mode != -2) return;
    if (window < 0 || window > 1) return;
    if (mode == -2) {
        // The open edit ends first (its box loses the focus).
        CommitTextEdits();
        QApplication::processEvents();
    }
    edit_.Window = static_cast<int16_t>(window);
    edit_.Rung = static_cast<int16_t>(rung);
    edit_.Layer = static_cast<uint8_t>(layer);
    edit_.Column = static_cast<int16_t>(col);
    edit_.Kind = static_cast<uint8_t>(kind);
    edit_.Box = {box.Left, box.Top, box.Right + 1, box.Bottom + 1};
    edit_.Text.clear();

    QPlainTextEdit* text = boxes_[static_cast<size_t>(window)];
    maxLength_[static_cast<size_t>(window)] = 0;
    text->setGeometry(box.Left + 1, box.Top + 1, std::max(1, box.Right - box.Left - 1),
                      std::max(1, box.Bottom - box.Top - 1));
    QFont font(QString::fromStdString(fontName(format.FontIndex)));
    font.setPointSizeF(format.FontSize > 0 ? format.FontSize : 8.0);
    font.setBold((format.FontOptions & 16) != 0);
    font.setItalic((format.FontOptions & 32) != 0);
    font.setUnderline((format.FontOptions & 64) != 0);
    text->setFont(font);
    filling_ = true;
    text->setEnabled(true);
    FillBox(*text, CellText(rung, layer, col, kind));
    filling_ = false;
    typed_[static_cast<size_t>(window)] = false;
    text->moveCursor(QTextCursor::End);
    text->show();
    text->raise();
    text->setFocus();
    edit_.State = 1;
}

void CellTextEditor::LostFocus(int32_t window) {
    if (window < 0 || window > 1 || closing_) return;
    app_.editing.TextEditWindow = -1;
    QPlainTextEdit* box = boxes_[static_cast<size_t>(window)];
    if (!box->isEnabled()) return;
    closing_ = true;
    box->setEnabled(false);
    box->hide();
    typed_[static_cast<size_t>(window)] = false;
    const auto [set, object] = objectBeingEdited();
    resting_ = {};
    const CellTextEdit edited = edit_;
    if (object != 0)
        SETDRAWINGOBJECTSTATUS(set, object, 0);
    else
        edit_.State = 0;
    // Stored before the letters it cannot keep are told: an auto save under
    // the message, or a crash then, keeps what was typed; whatever the
    // message lets happen meanwhile (a press handed on, another edit opened)
    // finds it where it goes.
    const std::string text = store(*box, set, object, edited);
    if (!TrimBlanks(text).empty()) TellUnkeptCharacters(text);
    // A click on a multi-cell symbol's body only ends the edit.
    if (PressOnMultiCellBody && QApplication::mouseButtons() != Qt::NoButton) {
        for (int32_t w = 0; w < 2; ++w) {
            QWidget* diagram = windows_[static_cast<size_t>(w)];
            const QPoint pos = diagram->mapFromGlobal(QCursor::pos());
            if (diagram->rect().contains(pos) && PressOnMultiCellBody(w, pos)) WaitMouseRelease();
        }
    }
    closing_ = false;
    app_.Redraw();
}

std::string CellTextEditor::store(const QPlainTextEdit& box, int32_t set, int32_t object, const CellTextEdit& edited) {
    const auto held = [&] {
        if (object == 0) return CellText(edited.Rung, edited.Layer, edited.Column, edited.Kind);
        SYMBOLDRAWEDIT record{};
        GETDRAWINGOBJECTSTRUCTURE(set, object, &record);
        return DrawingObjectText(set, record.TextIndex);
    };
    const std::string before = held();
    const std::string text = StoredBoxText(box, before);
    const bool empty = TrimBlanks(text).empty();
    const auto edit = [&] {
        if (object != 0) {
            if (!empty) {
                SYMBOLDRAWEDIT record{};
                GETDRAWINGOBJECTSTRUCTURE(set, object, &record);
                record.TextIndex =
                    EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(set, utf8ToCp1252(text).c_str(), record.TextIndex);
                SETDRAWINGOBJECTSTRUCTURE(set, object, &record);
            } else {
                DELETEDRAWINGTEXTINARRAYPROCEDURE(set, object);
            }
        } else {
            if (!empty)
                SetCellText(edited.Rung, edited.Layer, edited.Column, edited.Kind, text);
            else
                DELETESYMBOLTEXTINARRAY(edited.Rung, edited.Layer, edited.Column, edited.Kind);
        }
        // The diagram changed only when its text did: for the save question,
        // the auto save and Undo alike.
        if (held() != before) app_.MarkDiagramModified();
    };
    if (RunEdit)
        RunEdit(edit);
    else
        edit();
    return text;
}

void CellTextEditor::StoreTypedTextSoFar() {
    for (int32_t w = 0; w < 2; ++w) {
        QPlainTextEdit* box = boxes_[static_cast<size_t>(w)];
        if (!box->isEnabled() || !typed_[static_cast<size_t>(w)]) continue;
        typed_[static_cast<size_t>(w)] = false;
        const auto [set, object] = objectBeingEdited();
        if (object == 0 && edit_.State != 1) continue;
        // Stored as it stands; the letters it cannot keep are told when the
        // box is left.
        store(*box, set, object, edit_);
    }
}

std::pair<int32_t, int32_t> CellTextEditor::objectBeingEdited() const {
    if (resting_.second != 0) return resting_;
    if (const int32_t object = editedObject(0); object != 0) return {0, object};
    return {1, editedObject(1)};
}

void CellTextEditor::WithEditsAtRest(const std::function<void()>& work) {
    // The writer tidies the drawing layer away from objects deleted; done
    // first, the object being edited keeps its number through the write.
    if (editedObject(0) != 0) REMOVEINVALIDDRAWINGOBJECTS();
    const auto [set, object] = objectBeingEdited();
    // Its box may be left while the write waits for the user (a question
    // to try again): the edit ends on this object all the same.
    if (object != 0) {
        SETDRAWINGOBJECTSTATUS(set, object, 0);
        resting_ = {set, object};
    }
    work();
    if (resting_.second != 0) SETDRAWINGOBJECTSTATUS(set, object, kEditedObjectStatus);
    resting_ = {};
}

void CellTextEditor::CommitTextEdits() {
    LostFocus(0);
    LostFocus(1);
}

bool CellTextEditor::eventFilter(QObject* watched, QEvent* event) {
    for (int32_t w = 0; w < 2; ++w) {
        if (watched != boxes_[static_cast<size_t>(w)]) continue;
        if (event->type() == QEvent::FocusIn) {
            app_.editing.TextEditWindow = w;
        } else if (event->type() == QEvent::FocusOut) {
            LostFocus(w);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The keys typed into the box are its own: Escape ends the
            // typing, the text stored.
            CommitTextEdits();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
