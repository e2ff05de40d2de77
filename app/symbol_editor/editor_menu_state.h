#pragma once

// How the symbol editor's Edit menu, its context menu and its tool bar are
// captioned and enabled for the selection of the current frame.

#include <array>
#include <cstdint>
#include <string>

#include "app/symbol_editor/editor_model.h"

namespace qv::app {

struct EditorMenuItem {
    std::string Caption;
    bool Enabled = false;
};

struct EditorEditMenu {
    EditorMenuItem Cut, Copy, Paste, Delete, MoveForward, MoveBackward, RotatePlus, RotateMinus,
        RotateFramePlus, RotateFrameMinus, SelectAll, ClearFrame, Properties;
};

struct EditorToolBarState {
    bool Cut = false, Copy = false, Paste = false, RotateObject = false, RotateFrame = false;
};

// The drawing-object type names, 1..20, as the global data gives them.
using ObjectTypeNames = std::array<std::string, 21>;

EditorEditMenu ComputeEditorEditMenu(const SymbolEditorModel& model, const DrawEditObjects& clipboard,
                                     const ObjectTypeNames& names);
// The context menu keeps its captions but Paste's.
EditorEditMenu ComputeEditorPopupMenu(const SymbolEditorModel& model, const DrawEditObjects& clipboard,
                                      const ObjectTypeNames& names);
EditorToolBarState ComputeEditorToolBar(const SymbolEditorModel& model, const DrawEditObjects& clipboard);

// The status line for the state of the tools, the pointer shape over the
// grid and whether the left button is held there.
enum class GridPointer { Arrow, Cross, SizeNwse, SizeNesw, SizeNs, SizeWe, Move };
std::string EditorStatusText(const SymbolEditorModel& model, GridPointer pointer, bool held,
                             const ObjectTypeNames& names);

// The type name in capitals.
std::string UpperTypeName(const ObjectTypeNames& names, int32_t type);

}  // namespace qv::app
