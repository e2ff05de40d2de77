// The symbol library window's behaviour towards the user: the display
// filter, making a symbol current, the multi-selection, the mouse, the tool
// tip and placing the pick.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "app/core/util/fixed_text.h"
#include "app/core/widgets/progress_window.h"
#include "app/symbols/window/library_cell_picture.h"
#include "app/symbols/window/library_tool_tip.h"
#include "app/symbols/window/symbol_library_window.h"

namespace qv::app {

namespace {

// Rows scroll at the picture's edges at most this often, unless the
// pointer is well beyond the edge.
constexpr qint64 kEdgeScrollMs = 250;

// One clock serves the whole process. It starts at its first use, so the first reading is about 0.
QElapsedTimer& edgeClock() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock;
}

}  // namespace

// ---- Display filter ----------------------------------------------------------

void SymbolLibraryWindow::SetMenuCheckboxesByDisplayFilterValue(uint32_t filter) {
    // Bit 0 outranks the categories bit, and both outrank the class bits: a filter of 3 has bits 0
    // and 1 set, yet only mnuAll is checked.
    actions_["mnuAll"]->setChecked((filter & 1u) != 0);
    actions_["mnuAllCategorized"]->setChecked((filter & 1u) == 0 &&
                                              (filter & (1u << kFilterCategories)) != 0);
    const bool classes = (filter & (1u | (1u << kFilterCategories))) == 0;
    // An item may stand for several class types. Its first type answers for the rest, as
    // onFilterItem switches them together; the type list must not be empty.
    for (auto& [item, types] : classItems_)
        item->setChecked(classes && (filter & (1u << types.front())) != 0);
}

// Rebuilds the list of shown symbols after a filter change. Slot 0 of display_ is not a symbol, so
// the shown positions run from 1 to m and display_[p] gives the symbol number at position p.
// selection_[0] is the current symbol; the multi-selection starts at slot 1.
void SymbolLibraryWindow::rebuildDisplay() {
    display_ = BuildLibraryDisplayList(index_, count_, settings_.DisplayFilter);
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    if (m > 0) {
        if (view_.FirstShown == 0) view_.FirstShown = 1;
        // Only a missing current symbol is replaced. One that the filter now hides stays current,
        // and its display position is then 0.
        if (selection_[0] == 0) selection_[0] = display_[1];
    } else {
        // First 0 and last -1 describe an empty range.
        view_.FirstShown = 0;
        view_.LastShown = -1;
        selection_[0] = 0;
    }
    setLibraryScrollRange();
    redrawAll();
    DisplaySymbolName();
    emit settingsChanged(settings_);
}

// Handles a click on a filter item. The two "all" items and the class items exclude each other,
// and at least one item stays checked.
void SymbolLibraryWindow::onFilterItem(QAction* item) {
    QAction* all = actions_["mnuAll"];
    QAction* categorized = actions_["mnuAllCategorized"];
    const auto uncheckClasses = [this] {
        for (auto& entry : classItems_) entry.first->setChecked(false);
    };
    if (item == all || item == categorized) {
        // A triggered checkable item has already toggled itself.
        if (!item->isChecked()) {
            item->setChecked(true);
            return;
        }
        uncheckClasses();
        (item == all ? categorized : all)->setChecked(false);
        // Starting from 0 drops the class bits set before.
        settings_.DisplayFilter = ApplyDisplayFilterBit(0, true, item == all ? 0 : kFilterCategories);
        rebuildDisplay();
        return;
    }
    const auto found = std::find_if(classItems_.begin(), classItems_.end(),
                                    [item](const auto& entry) { return entry.first == item; });
    if (found == classItems_.end()) return;
    const bool nowChecked = item->isChecked();
    const auto checkedCount = std::count_if(classItems_.begin(), classItems_.end(),
                                            [](const auto& entry) { return entry.first->isChecked(); });
    // The last checked class cannot be unchecked.
    if (!nowChecked && checkedCount == 0) {
        // The item has already toggled itself, so refusing the click means checking it again.
        item->setChecked(true);
        return;
    }
    // This must come before rebuildDisplay: the marks are taken off through positions in the
    // present display_.
    ResetCopySelections();
    all->setChecked(false);
    categorized->setChecked(false);
    if (settings_.MultipleFilters == 0) {
        uncheckClasses();
        settings_.DisplayFilter = 0;
    }
    // With single filters uncheckClasses has just cleared this item as well, so it is checked
    // again. With multiple filters it keeps the state the click gave it.
    item->setChecked(settings_.MultipleFilters == 0 ? true : nowChecked);
    for (int32_t type : found->second)
        settings_.DisplayFilter = ApplyDisplayFilterBit(settings_.DisplayFilter, item->isChecked(), type);
    rebuildDisplay();
}

// ---- Current symbol and multi-selection --------------------------------------

int32_t SymbolLibraryWindow::GetLibraryDisplayIndexFromArrayIndex(int32_t symbol) const {
    // Returns 0 for a symbol that is not shown. If positions 1 and 2 hold symbols 7 and 3, symbol
    // 3 gives 2.
    if (symbol <= 0) return 0;
    const auto found = std::find(display_.begin() + 1, display_.end(), symbol);
    return found == display_.end() ? 0 : static_cast<int32_t>(found - display_.begin());
}

void SymbolLibraryWindow::setCurrentLibrarySymbol(int32_t position, int32_t symbol) {
    if (symbol <= 0 || symbol == selection_[0]) return;
    // The old cell is looked up before selection_[0] changes, as the lookup goes by the old
    // symbol. A current symbol hidden by the filter has no cell to unmark.
    const int32_t old = GetLibraryDisplayIndexFromArrayIndex(selection_[0]);
    if (old > 0) drawCurrentCellMark(false, old);
    selection_[0] = symbol;
    clickedSymbol_ = symbol;
    drawCurrentCellMark(true, position);
    picture_->update();
}

// Adds the symbol to the multi-selection or takes it out. Callers set multiSelect_ before calling,
// because taking out the last symbol clears it here.
void SymbolLibraryWindow::toggleLibrarySelection(int32_t position, int32_t symbol) {
    if (position <= 0) return;
    const auto found = std::find(selection_.begin() + 1, selection_.end(), symbol);
    if (found != selection_.end()) {
        selection_.erase(found);
        if (selection_.size() == 1) multiSelect_ = false;
    } else {
        selection_.push_back(symbol);
    }
    // The mark is an inversion, so exactly one call per change keeps the cell in step with the
    // list.
    invertLibraryCellMark(position);
    picture_->update();
}

void SymbolLibraryWindow::ResetCopySelections() {
    multiSelect_ = false;
    // A second inversion removes each mark, so this runs while selection_ still holds the symbols.
    // Slot 0, the current symbol, survives the cut.
    for (size_t i = 1; i < selection_.size(); ++i) invertLibraryCellMark(GetLibraryDisplayIndexFromArrayIndex(selection_[i]));
    selection_.resize(1);
    picture_->update();
}

// ---- Mouse -------------------------------------------------------------------

void SymbolLibraryWindow::onPressed(int x, int y, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers) {
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    if (button == Qt::RightButton) {
        const int32_t position = view_.CellAtPoint(x, y, m);
        if (position < 1) return;
        timer1_->stop();
        const int32_t symbol = display_[static_cast<size_t>(position)];
        // A right click on a chosen symbol keeps the whole choice for the menu. On another symbol
        // the choice is replaced by that symbol alone.
        if (std::find(selection_.begin() + 1, selection_.end(), symbol) == selection_.end()) {
            ResetCopySelections();
            setCurrentLibrarySymbol(position, symbol);
            multiSelect_ = true;
            toggleLibrarySelection(position, symbol);
            SetLibraryEditMenu();
        }
        menuEdit_->popup(picture_->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (button != Qt::LeftButton) return;
    timer1_->stop();
    timer1_->setInterval(750);
    toolTip_->hide();
    if (count_ == 0) return;
    pressActive_ = true;
    // Position 0 makes the first trackPointer call see a change, so the press acts on its cell at
    // once.
    heldPosition_ = 0;
    lastX_ = x;
    lastY_ = y;
    lastShift_ = (modifiers & Qt::ShiftModifier) != 0;
    trackPointer(x, y, lastShift_);
    // A pointer at rest sends no move events, so this timer keeps the rows scrolling at an edge.
    edgeTimer_->start();
}

void SymbolLibraryWindow::onMoved(int x, int y, Qt::MouseButtons buttons,
                                  Qt::KeyboardModifiers modifiers) {
    if (pressActive_ && (buttons & (Qt::LeftButton | Qt::RightButton))) {
        lastX_ = x;
        lastY_ = y;
        lastShift_ = (modifiers & Qt::ShiftModifier) != 0;
        trackPointer(x, y, lastShift_);
        return;
    }
    // Arming the tool tip.
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    if (m == 0) return;
    const int32_t hit = view_.CellAtPoint(x, y, m);
    // While the pointer stays in one cell the running timer is left alone; restarting it on each
    // small move would keep putting the tip off.
    if (hit == hoverCell_ || libraries_->view()->isVisible()) return;
    toolTip_->hide();
    timer1_->stop();
    timer1_->setInterval(400);
    timer1_->start();
    hoverCell_ = hit;
}

// Follows the pointer during a press, both for choosing cells and for scrolling at the edges. It
// acts only when the position differs from heldPosition_, so moves within a cell do not toggle it
// again.
void SymbolLibraryWindow::trackPointer(int x, int y, bool shift) {
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    int32_t position = heldPosition_;
    const qint64 now = edgeClock().elapsed();
    // Starting at -250 lets the first edge scroll through even when the clock reads 0.
    static qint64 lastEdgeScroll = -kEdgeScrollMs;
    const bool heldIsSymbol = heldPosition_ >= 1 && heldPosition_ <= m;
    // Shifts the held position by a row as the rows scroll. Without Shift the current symbol moves
    // along, and setCurrentLibrarySymbol further down then finds it already current and returns.
    const auto moveHeld = [&](int32_t to) {
        if (!heldIsSymbol) return;
        position = to;
        if (!shift) {
            drawCurrentCellMark(false, GetLibraryDisplayIndexFromArrayIndex(selection_[0]));
            selection_[0] = display_[static_cast<size_t>(position)];
        }
    };
    if (y < 0 && scroll_->isEnabled() && scroll_->value() > 0) {
        // Beyond 10 pixels above the picture the time limit no longer applies. While a scroll is
        // held back, position stays at heldPosition_ and nothing is toggled.
        if (y < -10 || now - lastEdgeScroll >= kEdgeScrollMs) {
            lastEdgeScroll = now;
            // With 5 cells across, held position 7 goes to 2, and 3 is stopped at 1.
            moveHeld(std::max(1, heldPosition_ - view_.Across));
            scroll_->setValue(scroll_->value() - 1);
        }
    } else if (y >= picture_->height() - 6 && scroll_->isEnabled() &&
               scroll_->value() < scroll_->maximum()) {
        // The lower zone begins inside the picture: at a height of 300, rows scroll from y 294 and
        // without the time limit from y 305.
        if (y > picture_->height() + 4 || now - lastEdgeScroll >= kEdgeScrollMs) {
            lastEdgeScroll = now;
            moveHeld(std::min(m, heldPosition_ + view_.Across));
            scroll_->setValue(scroll_->value() + 1);
        }
    } else {
        position = view_.CellAtPoint(x, y, m);
    }
    // A position outside the shown cells gives symbol 0, which the branches below do not choose.
    const int32_t symbol = position > 0 && position <= m ? display_[static_cast<size_t>(position)] : 0;
    if (position != heldPosition_) {
        if (shift) {
            // A drag with Shift toggles each cell it enters. It is no click on a single symbol, so
            // there is none to place.
            clickedSymbol_ = -1;
            multiSelect_ = true;
            if (symbol > 0) toggleLibrarySelection(position, symbol);
        } else if (multiSelect_) {
            // A plain press while several symbols are chosen only clears the choice; the release
            // is swallowed so that it does not also pick a symbol.
            skipMouseUp_ = true;
            ResetCopySelections();
        } else {
            setCurrentLibrarySymbol(position, symbol);
        }
        picture_->update();
    } else if (!shift && symbol > 0) {
        clickedSymbol_ = symbol;
    }
    heldPosition_ = position;
}

void SymbolLibraryWindow::onEdgeScroll() {
    if (!pressActive_) {
        edgeTimer_->stop();
        return;
    }
    // A release outside every window of ours ends the press too.
    if (QApplication::mouseButtons() == Qt::NoButton) {
        pressActive_ = false;
        edgeTimer_->stop();
        return;
    }
    // The last pointer position is replayed, but only within the same edge zones that trackPointer
    // scrolls in.
    if (lastY_ < 0 || lastY_ >= picture_->height() - 6) trackPointer(lastX_, lastY_, lastShift_);
}

// Ends the press. Without an aim the release can pick the current symbol; with one it places the
// clicked symbol and asks for the window to be hidden.
void SymbolLibraryWindow::onReleased(int x, int y, Qt::MouseButton button,
                                     Qt::KeyboardModifiers modifiers) {
    pressActive_ = false;
    edgeTimer_->stop();
    if (skipMouseUp_) {
        skipMouseUp_ = false;
        return;
    }
    if (button != Qt::LeftButton || (modifiers & Qt::ShiftModifier) || multiSelect_) return;
    // Released over the current symbol: the user picked it (whether the
    // press also activated the window or not).
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    const int32_t position = view_.CellAtPoint(x, y, m);
    if (!autoPlace_ && position >= 1 && position <= m && display_[static_cast<size_t>(position)] == selection_[0])
        emit symbolPicked(CurrentPick());
    if (!autoPlace_) return;
    // The aim is used up even when nothing was clicked and so nothing is placed.
    if (clickedSymbol_ > 0 && autoSetRung_ > 0)
        emit placeSymbolRequested(CurrentPick(), autoSetRung_, autoSetHorzVert_, autoSetCol_);
    autoSetRung_ = 0;
    // Cleared before the signal: if hiding the window changes the activation, changeEvent finds no
    // aim left to cancel and sends no second request.
    autoPlace_ = false;
    emit visibilityRequested(false);
}

// Aims the next click at a cell. A window already visible takes no aim, and its clicks go on as
// ordinary picks.
void SymbolLibraryWindow::AimAtCell(int32_t rung, int32_t horzVert, int32_t col) {
    clickedSymbol_ = 0;
    if (isVisible()) return;
    // The aim is complete before the signal goes out, so a slot that runs at once finds it set.
    autoPlace_ = true;
    autoSetRung_ = rung;
    autoSetHorzVert_ = horzVert;
    autoSetCol_ = col;
    emit visibilityRequested(true);
}

void SymbolLibraryWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is used up only while there is a multi-selection to clear; otherwise it passes to the
    // base class.
    if (event->key() == Qt::Key_Escape && multiSelect_) {
        ResetCopySelections();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SymbolLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The library list dropping down puts the tool tip away.
    if (watched == libraries_->view() && event->type() == QEvent::Show) {
        timer1_->stop();
        toolTip_->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void SymbolLibraryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        clickedSymbol_ = 0;
        picture_->update();
        return;
    }
    // This is null when no window of the program is active, for instance after a switch to another
    // program; the choice then stays.
    QWidget* now = QApplication::activeWindow();
    // A window system that activates the progress window all the same
    // takes nothing from the user's work here.
    if (qobject_cast<ProgressWindow*>(now) != nullptr) return;
    // Neither 0 nor -1 passes the test for a clicked symbol in onReleased.
    if (clickedSymbol_ == 0) clickedSymbol_ = -1;
    timer1_->stop();
    // The user going to another window clears the choice; a message box
    // (a command's question, a notice) is the program's and leaves it.
    if (now != nullptr && qobject_cast<QMessageBox*>(now) == nullptr) ResetCopySelections();
    toolTip_->hide();
    // Leaving the window cancels the aim.
    if (autoPlace_) {
        autoPlace_ = false;
        emit visibilityRequested(false);
    }
}

// ---- Tool tip ----------------------------------------------------------------

void SymbolLibraryWindow::ResetToolTip() {
    toolTip_->hide();
    timer1_->stop();
    timer1_->setInterval(400);
}

void SymbolLibraryWindow::onToolTipTimer() {
    // The pointer may have moved or left since the timer was armed, so its present place decides.
    const QPoint at = picture_->mapFromGlobal(QCursor::pos());
    const auto m = static_cast<int32_t>(display_.size()) - 1;
    const int32_t hit = view_.CellAtPoint(at.x(), at.y(), m);
    if (hit < 1 || hit > m) {
        timer1_->stop();
        timer2_->stop();
        toolTip_->ClearPicture(context_.Background);
        toolTip_->hide();
        return;
    }
    if (toolTip_->isVisible()) return;
    const int32_t symbol = display_[static_cast<size_t>(hit)];
    const LibraryIndexEntry* entry = entryOf(symbol);
    if (!entry) return;
    // The clamps keep a stored class type within the 21 table entries and the colours within the
    // 16 of the palette.
    const size_t type = static_cast<size_t>(std::clamp(entry->ClassType, 0, 20));
    const ClassTypeEntry& classType = context_.ClassTypes[type];
    toolTip_->SetTexts(" " + TrimBlanks(classType.Name) + " ",
                       context_.Palette[static_cast<size_t>(std::clamp<int>(classType.ForeColor, 0, 15))],
                       context_.Palette[static_cast<size_t>(std::clamp<int>(classType.BackColor, 0, 15))],
                       " " + TrimBlanks(entry->Name) + " ");
    // SetTexts has sized the tip by now, and placing it inside the screen depends on that size.
    toolTip_->PlaceNear(QCursor::pos());
    toolTip_->show();
    animationReverse_ = false;
    animationFrame_ = 0;
    // Cleared before loading, so a symbol whose frames cannot be loaded does not show the picture
    // of the one before.
    toolTip_->ClearPicture(context_.Background);
    if (LoadSymbolFramesInAnimationArray(libraryPath(), symbol, toolTipFrames_) == 0) {
        toolTip_->DrawFrame(toolTipFrames_, 1, context_.Background);
        if (toolTipFrames_.frameCount() > 1) timer2_->start();
    }
}

// Plays the frames forwards and backwards without repeating an end frame: three frames run 1, 2,
// 3, 2, 1, 2, 3, and two run 1, 2, 1, 2.
void SymbolLibraryWindow::onAnimationTimer() {
    const int32_t frames = toolTipFrames_.frameCount();
    if (frames < 2) return;
    if (!animationReverse_) {
        if (++animationFrame_ > frames) {
            animationReverse_ = true;
            animationFrame_ = frames - 1;
        }
    } else if (--animationFrame_ < 1) {
        animationReverse_ = false;
        // Frame 1 was drawn on the last tick, so the forward run resumes at 2. That frame exists
        // because fewer than two frames return early.
        animationFrame_ = 2;
    }
    toolTip_->DrawFrame(toolTipFrames_, std::max(1, animationFrame_), context_.Background);
}

}  // namespace qv::app
