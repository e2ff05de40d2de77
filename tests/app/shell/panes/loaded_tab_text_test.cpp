// A diagram file whose texts hold a tab (as an old file may): the pane
// shows what follows the tab as it shows it after a blank, and the file's
// bytes stay as they were, through an edit that leaves the text as it is.

#include <QPlainTextEdit>
#include <filesystem>
#include <string>

#include "app/editing/cells/cell_texts.h"
#include "app/editing/drawing/text_object_edit.h"
#include "app/shell/window/main_window.h"
#include "tests/app/shell/texts_on_pane_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using namespace qv::app;
using qv::test::TextsOnPaneTest;

class LoadedTabText : public TextsOnPaneTest {
protected:
    // The diagram with the two texts, saved under `name` and opened; the
    // pane as it then shows.
    QImage savedOpenedAndShown(const std::string& name, const char* text) {
        SetCellText(2, 1, 2, kCellDescription, text);
        SYMBOLDRAWEDIT o = object(textBox);
        o.TextIndex = EDITELEMENTINDRAWINGTEXTSTRINGARRAYPROCEDURE(0, text, o.TextIndex);
        SETDRAWINGOBJECTSTRUCTURE(0, textBox, &o);
        path = savedDiagram(name);
        EXPECT_EQ(app->files.openDiagramFile(*app, path), 0);
        return shownPane();
    }
    std::string path;
};

TEST_F(LoadedTabText, ShowsWhatFollowsTheTabAndKeepsTheBytes) {
    const QImage blanked = savedOpenedAndShown("blank.lad", "PB1Z WV");
    const QImage tabbed = savedOpenedAndShown("tab.lad", "PB1Z\tWV");
    qv::test::saveImage(tabbed, "loaded_tab_text");
    const std::string bytes = qv::test::readBytes(path);
    EXPECT_NE(bytes.find("PB1Z\tWV"), std::string::npos) << "the file holds the tab";
    EXPECT_EQ(qv::test::differingPixels(tabbed, blanked), 0) << "both texts show as with a blank";

    // Each text opened in its box and left unchanged: saved, the same bytes.
    app->editingHooks.OpenCellTextEdit(0, 2, 1, 2, kCellDescription);
    auto* box = window().findChild<QPlainTextEdit*>(QStringLiteral("Text1(0)"));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1Z\tWV"));
    app->editingHooks.CommitTextEdits();
    SETDRAWINGOBJECTSTATUS(0, textBox, kObjectTextInEdit);
    BeginTextObjectEdit(*app, 0, 0, textBox, 1.0f);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("PB1Z\tWV"));
    app->editingHooks.CommitTextEdits();
    EXPECT_EQ(CellText(2, 1, 2, kCellDescription), "PB1Z\tWV");
    EXPECT_EQ(DrawingObjectText(0, object(textBox).TextIndex), "PB1Z\tWV");
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    EXPECT_EQ(qv::test::readBytes(path), bytes);
}

}  // namespace
