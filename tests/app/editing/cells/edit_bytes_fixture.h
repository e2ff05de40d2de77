#pragma once

// A diagram saved once, then each edit of a table run on it afresh and the
// file a save writes after it held to the bytes the program wrote for the
// same edit before those edits were made to cost in proportion to the cells
// they touch (FNV-1a of the file).

#include <QAction>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/widgets/file_dialog.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"

namespace qv::test {

inline uint64_t fnv1a(const std::string& bytes) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

struct EditCase {
    const char* name;
    std::function<void()> edit;
    uint64_t hash;
};

class EditBytesTest : public EditingTest {
protected:
    // The symbol with its own description, terminal ids and wire ids, each
    // naming its cell.
    void place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const app::LibraryPick pick = standardPick(name);
        ASSERT_GT(app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick), 0) << name;
        const std::string at = std::to_string(rung) + "." + std::to_string(layer) + "." + std::to_string(col);
        app::SetCellText(rung, layer, col, app::kCellDescription, "Device " + at);
        app::SetCellText(rung, layer, col, app::kCellLtTerminal, "T" + at + "a");
        app::SetCellText(rung, layer, col, app::kCellRbTerminal, "T" + at + "b");
        app::SetCellText(rung, layer, col, app::kCellLtWire, "W" + at + "a");
        app::SetCellText(rung, layer, col, app::kCellRbWire, "W" + at + "b");
    }

    // An Edit menu item as the user picks it: the menu set up as it opens.
    bool pick(const char* name) {
        app::UpdateEditMenu(*app);
        QAction* item = window().action(QString::fromLatin1(name));
        if (!item || !item->isEnabled()) return false;
        item->trigger();
        return true;
    }
    void menu(const char* item) { ASSERT_TRUE(pick(item)) << item; }
    void block(int32_t firstRung, int32_t firstCol, int32_t lastRung, int32_t lastCol) {
        ASSERT_TRUE(app::HighlightCellBlock(*app, firstRung, firstCol, lastRung, lastCol, false));
    }

    // Edit > Insert Template as the user starts it, the file dialog
    // answered with `name` in the test's folder.
    void insertTemplate(const std::string& name) {
        app->editingHooks.ChooseFile = [this, name](QWidget*, const app::FileDialogRequest&) {
            app::FileDialogResult chosen;
            chosen.Cancel = 0;
            chosen.RetPath = folder.path().string() + "/";
            chosen.RetName = name;
            return chosen;
        };
        menu("mnuEditLoadTemplate");
    }

    // A new diagram of that size, nothing placed, saved as `name`.lad.
    void savedEmptyDiagram(const std::string& name, int32_t rungs, int32_t cols) {
        app->CreateDiagram(rungs, cols, 0, 0, app->settings.PredefinedLayoutIndex, "", "", "Start Stop", "", 0);
        savedDiagram(name + ".lad");
    }

    // Each case from the diagram saved as `start`.lad, its save's bytes to
    // the case's hash; every question the edit asks is answered `answer`.
    void expectSavedBytes(const std::string& start, const std::vector<EditCase>& cases, int32_t answer = 0) {
        const std::string startFile = folder.file(start + ".lad").string();
        for (const EditCase& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(app->files.openDiagramFile(*app, startFile), 0);
            for (int k = 0; answer != 0 && k < 4; ++k) host.answerNext(answer);
            c.edit();
            host.forgetAnswers();
            const std::string saved = fileBytes(savedDiagram(start + "-" + c.name + ".lad"));
            EXPECT_EQ(fnv1a(saved), c.hash) << "0x" << std::hex << fnv1a(saved);
        }
    }
};

}  // namespace qv::test
