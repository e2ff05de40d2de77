#pragma once

// A started program with a small new diagram, the editor installed on its
// panes, and helpers to press on cells the way a user does.

#include <QMouseEvent>
#include <QTest>
#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/core/context/qt_host.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/hot_area_probe.h"
#include "app/editing/editor/diagram_editor.h"
#include "app/editing/menus/popup_menus.h"
#include "app/shell/window/poll_tick.h"
#include "app/symbols/library/library_file.h"
#include "app/symbols/library/library_index.h"
#include "engine/rungcore.h"
#include "tests/app/shell/shell_fixture.h"

namespace qv::test {

// The cell record as the engine keeps it.
inline LADINDEX cellAt(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    return cell;
}

// The name of the cell's symbol, trimmed; empty for none.
inline std::string symbolNameAt(int32_t rung, int32_t layer, int32_t col) {
    const int32_t n = GETLADINDEXSYMBOLPTR(rung, layer, col);
    if (n <= 0) return {};
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(n, &symbol);
    std::string name(symbol.SymbolName, strnlen(symbol.SymbolName, sizeof symbol.SymbolName));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// A whole file's bytes, to compare two saves.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the polling tick whenever the mouse reaches a pane, as the program's
// timer does within a millisecond of every press, move and release: presses
// reach the editor only through it.
class TickOnMouse : public QObject {
public:
    explicit TickOnMouse(app::Application& app) : app_(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* widget = static_cast<QWidget*>(watched);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            app::PollDiagramWindowsAt(app_, widget->mapToGlobal(mouse->position().toPoint()), widget);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    app::Application& app_;
};

class EditingTest : public ShellTest {
protected:
    // The program with a new diagram of rungs x columns, without rung
    // numbers or power points.
    bool startWithDiagram(int32_t rungs, int32_t columns) {
        if (!start()) return false;
        app->CreateDiagram(rungs, columns, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Start Stop", "", 0);
        app->Redraw();
        editor = app::FindDiagramEditor(*app);
        // The input state as the program's own filter keeps it.
        inputState = std::make_unique<app::InputStateFilter>();
        qApp->installEventFilter(inputState.get());
        tickOnMouse = std::make_unique<TickOnMouse>(*app);
        for (int32_t p = 0; p <= 1; ++p) pane(p)->installEventFilter(tickOnMouse.get());
        // A context menu shown with nobody to close it would wait for ever:
        // unless a test chooses, every menu closes without a choice.
        if (app::PopupMenus* form = app::PopupMenuForm(*app)) form->chooser = [](QMenu&, QPoint) { return nullptr; };
        return editor != nullptr;
    }

    QWidget* pane(int32_t p = 0) { return window().diagramWindow(p); }

    // The shipped standard library's symbol of that name, as the library
    // window hands its pick over.
    app::LibraryPick standardPick(const std::string& name) {
        app::LibraryPick pick;
        pick.LibraryPath = app->shell.DataFolder / "STANDARD.SLB";
        pick.LibraryDescription = "Standard Library";
        const int fd = ::open(pick.LibraryPath.c_str(), O_RDONLY);
        if (fd < 0) return pick;
        app::LibraryFile file(fd);
        int32_t error = 0;
        const int32_t count = app::CountLibrarySymbols(file, error);
        for (int32_t n = 1; n <= count && error == 0; ++n) {
            app::LibraryIndexEntry entry;
            if (app::ReadIndexEntry(file, app::IndexEntryPosition(file, n, error), entry) != 0) break;
            std::string trimmed = entry.Name;
            trimmed.erase(trimmed.find_last_not_of(' ') + 1);
            if (trimmed == name) {
                pick.Symbol = n;
                pick.Name = entry.Name;
                pick.ClassType = entry.ClassType;
                pick.Class = entry.Class;
                break;
            }
        }
        return pick;
    }

    RUNGCORE_RECT symbolBox(int32_t rung, int32_t layer, int32_t col, int32_t p = 0) {
        DISPLAY display{};
        SYMBOLSIZE size{};
        GETDLLDISPLAYSTRUCTURE(&display, p);
        GETDLLSYMBOLSIZESTRUCTURE(&size, p);
        const RUNGCORE_POINT scroll = app::PaneScroll(*app, p);
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, scroll.X, scroll.Y);
        return box;
    }

    QPoint cellCentre(int32_t rung, int32_t layer, int32_t col, int32_t p = 0) {
        const RUNGCORE_RECT box = symbolBox(rung, layer, col, p);
        return {(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    }

    // A pane point whose hot area is `part` of that cell; (-1, -1) none.
    QPoint pointOfPart(int32_t rung, int32_t layer, int32_t col, int32_t part, int32_t p = 0) {
        const RUNGCORE_RECT box = symbolBox(rung, layer, col, p);
        const RUNGCORE_POINT scroll = app::PaneScroll(*app, p);
        const int32_t reach = 40;
        for (int32_t y = box.Top - reach; y <= box.Bottom + reach; ++y)
            for (int32_t x = box.Left - reach; x <= box.Right + reach; ++x) {
                const app::HotAreaHit hit = app::HotAreaAt(p, x, y, scroll.X, scroll.Y, 0);
                if (hit.part == part && hit.rung == rung && hit.layer == layer && hit.col == col) return {x, y};
            }
        return {-1, -1};
    }

    // The nearest point to `near` that lies on no hot area (background).
    QPoint background(QPoint near) {
        const RUNGCORE_POINT scroll = qv::app::PaneScroll(*app, 0);
        for (int32_t d = 0; d < 40; ++d)
            for (int32_t dy = -d; dy <= d; ++dy)
                for (int32_t dx = -d; dx <= d; ++dx) {
                    const QPoint p = near + QPoint(dx, dy);
                    if (p.x() < 0 || p.y() < 0) continue;
                    if (qv::app::HotAreaAt(0, p.x(), p.y(), scroll.X, scroll.Y, 0).part == 0) return p;
                }
        return near;
    }

    void leftClick(QPoint at, int32_t p = 0) { QTest::mouseClick(pane(p), Qt::LeftButton, {}, at); }
    void rightClick(QPoint at, int32_t p = 0) { QTest::mouseClick(pane(p), Qt::RightButton, {}, at); }

    void placeWithMouse(const std::string& symbolName, int32_t rung, int32_t layer, int32_t col) {
        editor->setLibraryPick(standardPick(symbolName));
        leftClick(cellCentre(rung, layer, col));
    }

    // A line cell drawn by pressing on a line end of the empty cell.
    void lineWithMouse(int32_t rung, int32_t layer, int32_t col) {
        QPoint at = pointOfPart(rung, layer, col, 7);
        if (at.x() < 0) at = pointOfPart(rung, layer, col, 8);
        leftClick(at);
    }

    app::DiagramEditor* editor = nullptr;
    std::unique_ptr<app::InputStateFilter> inputState;
    std::unique_ptr<TickOnMouse> tickOnMouse;
};

}  // namespace qv::test
