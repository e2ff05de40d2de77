#pragma once

// Shared by the symbol editor's tests: the shipped data in the engine, a
// library to save into, the editor's environment over them, and a mouse
// that presses, drags and releases on the drawing grid by units.

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/context/global_data_file.h"
#include "app/symbol_editor/symbol_editor_window.h"
#include "app/symbols/library/library_create.h"
#include "platform/files/app_folders.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_support.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_scoped_poll.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

inline app::GlobalData shippedGlobalData() {
    app::GlobalData global;
    app::ReadGlobalDataFile(dataFolder() / "TQXGLB.DAT", global);
    return global;
}

// Runs `act` on the next modal dialog once it is shown (a dialog's exec
// waits in its own event loop meanwhile); given an owner, a dialog that
// never came is no longer waited for once the owner goes.
inline void onNextModal(std::function<void(QWidget*)> act, QObject* owner = nullptr) {
    pollWithinTheTest(
        [act] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible()) return false;
            act(dialog);
            return true;
        },
        owner, 5);
}

// Triggers the item of the next popup menu by its name.
inline void onNextPopup(const QString& item) {
    pollWithinTheTest(
        [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return false;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions())
                if (action->objectName() == item) chosen = action;
            menu->close();
            if (chosen && chosen->isEnabled()) chosen->trigger();
            return true;
        },
        nullptr, 5);
}

// An editor environment over a library "EDIT.SLB" ("Editor Test") in a
// temporary folder; the saves are recorded.
class EditorFixture {
public:
    EditorFixture() {
        ensureLibraryWidgetApplication();
        dataLoaded = loadShippedData();
        library = folder.file("EDIT.SLB");
        app::WriteEmptyLibrary(library, "Editor Test");
        const app::GlobalData global = shippedGlobalData();
        env.LibraryFolder = folder.path();
        env.LibraryFileName = "EDIT.SLB";
        env.LibraryDescription = "Editor Test";
        env.DataFolder = dataFolder();
        env.BackupFolder = folder.path() / "ModifiedLibrary";
        env.ClassTypes = global.ClassTypeTable;
        env.TypeNames = global.DrawingObjectTypeNames;
        env.Clipboard = &clipboard;
        env.AfterSave = [this](const app::SymbolToSave& symbol, const app::SymbolSaveOutcome& outcome) {
            saved.push_back({symbol.Name, outcome.Number});
        };
    }

    std::unique_ptr<app::SymbolEditorWindow> newSymbol(int32_t symbolClass, int32_t classType) {
        app::SymbolEditorRequest request;
        request.NewSymbol = true;
        request.Class = symbolClass;
        request.ClassType = classType;
        auto editor = std::make_unique<app::SymbolEditorWindow>(env, request);
        editor->show();
        return editor;
    }

    std::unique_ptr<app::SymbolEditorWindow> openSymbol(const std::string& name) {
        app::SymbolEditorRequest request;
        request.NewSymbol = false;
        request.SymbolName = name;
        auto editor = std::make_unique<app::SymbolEditorWindow>(env, request);
        if (!editor->LoadFailed()) editor->show();
        return editor;
    }

    struct Saved {
        std::string name;
        int32_t number;
    };

    ScriptedHost host;
    TempFolder folder;
    std::filesystem::path library;
    app::DrawEditObjects clipboard = app::DrawEditObjects(1);
    app::SymbolEditorEnvironment env;
    std::vector<Saved> saved;
    bool dataLoaded = false;
};

// The mouse on the drawing grid, by units (the centre pixel of each).
class GridMouse {
public:
    explicit GridMouse(QWidget& editor) : grid_(editor.findChild<QWidget*>("PicDrawingGrid")) {}

    QWidget* grid() const { return grid_; }
    static QPoint centre(int x, int y) { return {10 * x + 4, 10 * y + 4}; }

    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(grid_, button, keys, centre(x, y));
    }
    void move(int x, int y) { QTest::mouseMove(grid_, centre(x, y)); }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseRelease(grid_, button, keys, centre(x, y));
    }
    // Press at one unit, move through to the other, release there.
    void drag(int x1, int y1, int x2, int y2, Qt::KeyboardModifiers keys = {}) {
        press(x1, y1, Qt::LeftButton, keys);
        move((x1 + x2) / 2, (y1 + y2) / 2);
        move(x2, y2);
        release(x2, y2, Qt::LeftButton, keys);
    }
    void click(int x, int y, Qt::KeyboardModifiers keys = {}) {
        press(x, y, Qt::LeftButton, keys);
        release(x, y, Qt::LeftButton, keys);
    }

private:
    QWidget* grid_;
};

}  // namespace qv::test
