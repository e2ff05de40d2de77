#pragma once

// A box of several lines whose text is stored. A tab is no character of a
// typed text: Tab and Shift+Tab move the keyboard focus, as in every
// window, and no other key types one; a tab that comes pasted, dropped or
// from an input method becomes a blank, which the box shows at once. A tab
// that a loaded text holds stays, and shows as one blank, wherever it
// stands in its line: the words after it stand in the box as the diagram
// draws them, which draws a tab as a blank.
// Its own undo (Ctrl+Z) reaches back only to where its text was filled in
// or last stored: never into text the diagram holds already.

#include <QPlainTextEdit>

namespace qv::app {

class TextBox : public QPlainTextEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);

    // The text the box holds is its object's now: what was typed before
    // is no longer the box's to take back. (Filling the box with
    // setPlainText starts its undo afresh as well.)
    void StartUndoAfresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showEachTabAsABlank();
    bool placingTabStops_ = false;
};

}  // namespace qv::app
