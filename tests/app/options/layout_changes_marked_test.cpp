/*
 * Runs a table of user actions, taken through the options dialogs, the tool bar's layout list and
 * the main window, and compares the bytes of a save before and after each. Where the bytes differ,
 * both modified flags must read 1, and where they match, both must read 0. The fixture starts one
 * program with one diagram and the rows run on it in order, so a row begins with whatever the rows
 * before it left behind.
 */
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

#include "app/editing/editor/preview_size_dialog.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/environment_options_dialog.h"
#include "engine/rungcore.h"
#include "tests/app/options/options_fixture.h"

namespace {

using qv::app::DiagramOptionsDialog;
using qv::app::EnvironmentOptionsDialog;
using qv::app::PreviewSizeDialog;

class LayoutChangesTest : public qv::test::OptionsTest {
protected:
    // The drive function runs while the trigger is still inside the modal dialog. runDialog
    // cancels a dialog that is still open when drive returns, so a change counts as accepted only
    // if drive itself clicks Ok.
    void diagramOptions(const std::function<void(DiagramOptionsDialog&)>& drive) {
        runDialog<DiagramOptionsDialog>([this] { trigger("mnuOptionsLayout"); }, drive);
    }
    void environmentOptions(const std::function<void(EnvironmentOptionsDialog&)>& drive) {
        runDialog<EnvironmentOptionsDialog>([this] { trigger("mnuOptionsSetup"); }, drive);
    }
    void diagramSize(const QString& rungs) {
        runDialog<PreviewSizeDialog>([this] { trigger("mnuOptionsSize"); }, [&](PreviewSizeDialog& dialog) {
            retype(dialog, "txtTotalRungs", rungs);
            click(dialog, "SSCommand1(0)");
        });
    }
    // The spacing tab's buttons, then Ok.
    void spacing(std::initializer_list<const char*> buttons) {
        diagramOptions([&](DiagramOptionsDialog& dialog) {
            // The names are clicked in the order given and a repeated name is a repeated press. An
            // empty list goes straight to Ok.
            for (const char* button : buttons) click(dialog, button);
            click(dialog, "SSCommand2(0)");
        });
    }
    void fontTab(const std::function<void(DiagramOptionsDialog&)>& change) {
        diagramOptions([&](DiagramOptionsDialog& dialog) {
            control<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
            change(dialog);
            click(dialog, "SSCommand2(0)");
        });
    }
    // The user picks an entry of the tool bar's display layouts.
    void chooseLayout(int index) {
        QComboBox* list = find<QComboBox>("cmboDisplaySettings");
        // In Qt setCurrentIndex does not send activated, which is kept for a choice by the user,
        // so the next line sends it by hand. It is sent even when the index is already the current
        // one, and the row that chooses the same layout again depends on that.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // The bytes a save would write now.
    std::string savedBytes() {
        const auto path = folder.path() / "now.lad";
        int32_t error = 0;
        // The path is the same for each call, so a later save replaces the earlier one. A failed
        // save fails the test here, but the function still goes on to read the file.
        SAVEDIAGRAM(&error, path.c_str(), "", "", "");
        EXPECT_EQ(error, 0);
        return qv::test::fileBytes(path);
    }
};

// Every way the layout changes: whatever the diagram's file keeps marks the
// document changed for the save question and the auto save alike; what it
// does not keep (nothing changed in the end, a refusal, a Cancel, a view or
// a setting of the program) marks nothing.
TEST_F(LayoutChangesTest, WhatTheFileKeepsMarksBothFlagsAndNothingElseDoes) {
    // The order of the rows matters. Choosing layout 2 again changes nothing because the row
    // before chose 2, and the second Diagram Size row types 11 over the 11 that the first one set.
    // The lambdas run in the loop below, not while the table is built.
    const struct {
        const char* what;
        bool kept;
        std::function<void()> make;
    } changes[] = {
        {"Diagram Options: Horizontal Spacing Increase three times, Ok", true,
         [&] { spacing({"SSCommand1(0)", "SSCommand1(0)", "SSCommand1(0)"}); }},
        {"Diagram Options: Vertical Spacing Increase, Ok", true, [&] { spacing({"SSCommand1(2)"}); }},
        {"Diagram Options: Ok alone", false, [&] { spacing({}); }},
        {"Diagram Options: Increase, Cancel", false,
         [&] {
             diagramOptions([&](DiagramOptionsDialog& dialog) {
                 click(dialog, "SSCommand1(0)");
                 click(dialog, "SSCommand2(1)");
             });
         }},
        {"Diagram Options: Increase, the close box", false,
         [&] {
             diagramOptions([&](DiagramOptionsDialog& dialog) {
                 click(dialog, "SSCommand1(2)");
                 dialog.close();
             });
         }},
        {"Diagram Options: wire ids bold, Ok", true,
         [&] { fontTab([&](DiagramOptionsDialog& dialog) { click(dialog, "ribTextBold(1)"); }); }},
        {"Diagram Options: wire ids bold and not again, Ok", false,
         [&] {
             fontTab([&](DiagramOptionsDialog& dialog) {
                 // Two clicks within one dialog bring the setting back to where it began, so Ok
                 // has no difference to store.
                 click(dialog, "ribTextBold(1)");
                 click(dialog, "ribTextBold(1)");
             });
         }},
        {"Diagram Options: descriptions in Courier New, Ok", true,
         [&] {
             fontTab([&](DiagramOptionsDialog& dialog) {
                 auto* font = control<QComboBox>(dialog, "cmbTextFont(0)");
                 const int courier = font->findText(QStringLiteral("Courier New"));
                 // findText gives -1 for a missing entry. The assertion leaves only this lambda,
                 // so fontTab still clicks Ok afterwards.
                 ASSERT_GE(courier, 0);
                 font->setCurrentIndex(courier);
                 emit font->activated(courier);
             });
         }},
        {"the tool bar's layouts: Standard Display Settings #2", true, [&] { chooseLayout(2); }},
        {"the tool bar's layouts: the one shown chosen again", false, [&] { chooseLayout(2); }},
        {"the tool bar's layouts: Down to the next", true,
         [&] { QTest::keyClick(find<QComboBox>("cmboDisplaySettings"), Qt::Key_Down); }},
        {"the tool bar's layouts: back to the custom one", true, [&] { chooseLayout(0); }},
        {"the tool bar's layouts: one too wide, refused", false,
         [&] {
             // The width is set before the layout is chosen, so that the choice is refused. It
             // stays in the settings for the later rows, none of which choose layout 5.
             app->settings.DisplayLayouts.Layouts[5].SymbolSize.HorizLine = 30000;
             chooseLayout(5);
         }},
        {"Environment Options: crossings connected with dots, Ok", true,
         [&] {
             environmentOptions([&](EnvironmentOptionsDialog& dialog) {
                 click(dialog, "ssConnected(1)");
                 click(dialog, "ssCommand2(0)");
             });
         }},
        {"Environment Options: checking for updates, Ok", false,
         [&] {
             environmentOptions([&](EnvironmentOptionsDialog& dialog) {
                 click(dialog, "chkWizardAutoRun");
                 click(dialog, "ssCommand2(0)");
             });
         }},
        {"Diagram Size: one rung more", true, [&] { diagramSize(QStringLiteral("11")); }},
        {"Diagram Size: Ok with the size it has", false, [&] { diagramSize(QStringLiteral("11")); }},
        {"a pane zoomed out", false, [&] { QTest::mouseClick(find<QToolButton>("ZoomWindowOut(0)"), Qt::LeftButton); }},
        {"the drawing layer hidden", false, [&] { find<QAbstractButton>("sschkLayer(2)")->click(); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Clearing both marks first keeps a mark set by an earlier row from being counted for this
        // one.
        app->ClearDiagramModified();
        const std::string before = savedBytes();
        change.make();
        // Two saves of an unchanged diagram have to give the same bytes for this comparison to
        // work. This save also runs before the flags are read, so the rows that expect 1 need
        // SAVEDIAGRAM to leave both flags alone.
        EXPECT_EQ(savedBytes() != before, change.kept) << "what the file keeps";
        EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), change.kept ? 1 : 0) << "the save question's mark";
        EXPECT_EQ(GETAUTOSAVEDIAGRAMMODIFIEDFLAG(), change.kept ? 1 : 0) << "the auto save's mark";
    }
}

}  // namespace
