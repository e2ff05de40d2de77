#pragma once

// In-place editing of a cell's texts (description, wire ids, terminal ids)
// and of drawing-object texts: a borderless text box laid exactly over the
// text's box in a diagram window, in the text's font. Leaving the box stores
// the text into the engine and redraws.

#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/editing/cells/cell_texts.h"
#include "engine/rungcore/records.h"

class QPlainTextEdit;
class QWidget;

namespace qv::app {

class AppContext;

struct CellTextEdit {
    int32_t State = 0;  // 1 while a cell text is being edited
    int16_t Window = 0, Rung = 0, Column = 0;
    uint8_t Layer = 0, Kind = 0;
    RUNGCORE_RECT Box{};  // right and bottom one past the box
    std::string Text;
};

class CellTextEditor : public QObject {
    Q_OBJECT
public:
    // One box per diagram window ("Text1(0)", "Text1(1)").
    CellTextEditor(AppContext& app, QWidget* window0, QWidget* window1);
    ~CellTextEditor() override;

    // Open the editor over a cell's description, wire id (kind 5 left/top,
    // else right/bottom) or terminal id (kind 3 left/top, else right/bottom).
    void GetDescriptionBox(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t xScroll,
                           int32_t yScroll);
    void GetWireIdBox(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind, int32_t xScroll,
                      int32_t yScroll);
    void GetTerminalIdBox(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind,
                          int32_t xScroll, int32_t yScroll);
    // Mode 2 opens (after closing an open edit), -1 forgets the edit.
    void OpenCellTextEditor(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind,
                            const FONTOPTIONS& format, const RUNGCORE_RECT& box, int32_t mode);

    // Ends the edit of a window's box (its focus loss); nothing when the box
    // is not open.
    void LostFocus(int32_t window);
    // Escape and menus: ends the edits of both windows.
    void CommitTextEdits();
    // What was typed into an open box since it was filled or stored goes
    // into its text as it stands, the box staying open as the user left it
    // (the auto save keeps what is typed).
    void StoreTypedTextSoFar();
    // Runs `work` (a write of the diagram) with the drawing object being
    // edited in place at rest, as it is once its box is left.
    void WithEditsAtRest(const std::function<void()>& work);

    QPlainTextEdit* box(int32_t window) const { return boxes_[static_cast<size_t>(window)]; }
    const CellTextEdit& edit() const { return edit_; }

    // Runs a store of a text as an edit of the diagram without an undo
    // step: Undo goes only when the text changed. Unset: the store alone.
    std::function<void(const std::function<void()>& edit)> RunEdit;
    // True when a press at the point of the window lies on a multi-cell
    // symbol's body but not on one of its text boxes (that press is then
    // swallowed). Empty: no multi-cell symbols to consider.
    std::function<bool(int32_t window, QPoint pos)> PressOnMultiCellBody;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openOver(int32_t window, int32_t rung, int32_t layer, int32_t col, int32_t kind, int32_t xScroll,
                  int32_t yScroll, void (*formatOf)(int32_t, FONTOPTIONS*),
                  void (*boxOf)(const FONTOPTIONS*, int32_t, const RUNGCORE_RECT*, RUNGCORE_RECT*));
    void keepToMaxLength(int32_t window);
    // Stores the box's text into the object being edited (0: the cell text
    // of `edited`); marks the diagram changed when its text changed. The
    // text stored.
    std::string store(const QPlainTextEdit& box, int32_t set, int32_t object, const CellTextEdit& edited);
    // The drawing object whose text is being edited (set, number); number 0
    // when a cell's text is, or nothing.
    std::pair<int32_t, int32_t> objectBeingEdited() const;

    AppContext& app_;
    std::array<QPlainTextEdit*, 2> boxes_{};
    std::array<QWidget*, 2> windows_{};
    CellTextEdit edit_;
    bool filling_ = false;  // the box is being filled, not typed into
    // An object's text box takes at most this many characters (0: any); a
    // longer text it opened with is kept whole.
    std::array<int32_t, 2> maxLength_{};
    std::array<int32_t, 2> lastLength_{};
    bool closing_ = false;
    // Typed into the box since it was filled or its text stored.
    std::array<bool, 2> typed_{};
    // The object being edited while a write holds it at rest.
    std::pair<int32_t, int32_t> resting_{};
};

}  // namespace qv::app
