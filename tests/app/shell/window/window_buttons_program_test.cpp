/*
 * Checks which of the program's windows ask for minimise and maximise buttons and which take the
 * keyboard as they appear. The single test starts the shell through its fixture, looks at the main
 * window and a help window, then at five tool windows opened by the program's own calls, and last
 * at a table of factories that build the symbol editor and the dialogs one at a time. The same two
 * helpers answer for the tool windows and for the table: one reads the window flags, the other the
 * widget itself. The started program and its main window are handed to many of the dialogs, so
 * start-up has to come first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/widgets/progress_window.h"
#include "app/core/widgets/window_buttons.h"
#include "app/editing/dialogs/color_palette_dialog.h"
#include "app/editing/dialogs/get_values_dialog.h"
#include "app/editing/dialogs/set_rung_number_dialog.h"
#include "app/editing/dialogs/symbol_connecting_lines_dialog.h"
#include "app/editing/dialogs/xfmr_color_palette_dialog.h"
#include "app/editing/dialogs/xfmr_connection_labels_dialog.h"
#include "app/editing/editor/insert_delete_window.h"
#include "app/editing/editor/preview_size_dialog.h"
#include "app/options/diagram_options_dialog.h"
#include "app/options/environment_options_dialog.h"
#include "app/printing/page_info_window.h"
#include "app/printing/pdf_page_setup_dialog.h"
#include "app/printing/print_options_dialog.h"
#include "app/shell/dialogs/about_dialog.h"
#include "app/shell/dialogs/daily_tip_dialog.h"
#include "app/shell/dialogs/download_wizard_prompt.h"
#include "app/shell/dialogs/help_window.h"
#include "app/shell/dialogs/read_text_dialog.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/assignments/assignment_dialog.h"
#include "app/simulation/assignments/contact_logic_dialog.h"
#include "app/simulation/assignments/delay_setting_dialog.h"
#include "app/simulation/log_size_dialog.h"
#include "app/simulation/panel_button_assignment_dialog.h"
#include "app/simulation/tool_windows.h"
#include "app/sound_setup/sound_effect_select_dialog.h"
#include "app/sound_setup/sound_effects_setup_dialog.h"
#include "app/sound_setup/sound_library_browser.h"
#include "app/sound_setup/sound_volume_window.h"
#include "app/symbol_editor/object_properties_dialog.h"
#include "app/symbol_editor/save_as_dialog.h"
#include "app/symbols/window/class_properties_dialog.h"
#include "app/symbols/window/class_types_dialog.h"
#include "app/symbols/window/color_descriptions_dialog.h"
#include "app/symbols/window/create_library_dialog.h"
#include "app/symbols/window/set_library_path_dialog.h"
#include "platform/files/app_folders.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/app/symbol_editor/editor_test_support.h"

namespace {

using qv::app::AsksNoMinimiseOrMaximise;
using qv::app::TakesTheKeyboardAsItAppears;

// The program's windows: the main window and the help offer minimise and
// maximise; every tool window, the symbol editor and every dialog asks for
// neither, so that the window manager is told (and openbox, by the window's
// type) that none of them is minimised alone.
class WindowButtonsProgramTest : public qv::test::ShellTest {};

TEST_F(WindowButtonsProgramTest, OnlyTheMainWindowAndTheHelpAskForMinimiseAndMaximise) {
    // An ASSERT, because the lines below use the program and its main window; a failed start ends
    // the test here.
    ASSERT_TRUE(start());
    auto& program = *app;
    QWidget& main = window();
    main.show();
    QApplication::processEvents();
    EXPECT_FALSE(AsksNoMinimiseOrMaximise(main.windowFlags()));
    // The two hints are also tested one by one, so losing either button fails the test whatever
    // the helper makes of the flags together.
    EXPECT_TRUE(main.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(main.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Built but not shown: the flags can be read as soon as the constructor has run.
    const qv::app::HelpWindow help;
    EXPECT_FALSE(AsksNoMinimiseOrMaximise(help.windowFlags()));

    // The tool windows, as their commands show them.
    qv::app::ShowSymbolLibrary(program, true);
    qv::app::ShowPanelButtons(program, true);
    qv::app::ShowSimulationLog(program, true);
    qv::app::ShowVolumeControls(program, true);
    qv::app::ShowDrawingOptionsCommand(program);
    // Lets the pending show events run before the windows are looked up and asked whether they are
    // visible.
    QApplication::processEvents();
    for (const char* name :
         {"frmSymbolLibrary", "frmPanelButtons", "frmLog", "frmSoundEffectsVolume", "frmDrawingToolOptions"}) {
        // The pointer is looked up, not owned. A null ends the whole test here, which is why the
        // second loop over the same five names can dereference its lookups without a check.
        QWidget* tool = qv::app::FindToolWindow(program, name);
        ASSERT_NE(tool, nullptr) << name;
        EXPECT_TRUE(tool->isVisible()) << name;
        // Read after the window is shown, so a change of flags made while showing it counts too.
        EXPECT_TRUE(AsksNoMinimiseOrMaximise(tool->windowFlags())) << name;
    }
    // Shown again by the program (after a legend, a run), none takes the
    // keyboard as it appears: the library's command gives it the keyboard.
    for (const char* name :
         {"frmSymbolLibrary", "frmPanelButtons", "frmLog", "frmSoundEffectsVolume", "frmDrawingToolOptions"})
        EXPECT_FALSE(TakesTheKeyboardAsItAppears(*qv::app::FindToolWindow(program, name))) << name;

    // The symbol editor and the dialogs.
    qv::test::EditorFixture editorFixture;
    // The locals from here to the table are captured by reference in the factories, so they must
    // be declared before it and live until the last dialog is gone.
    qv::app::Settings settings;
    qv::app::InsertDeleteChoices choices;
    QPrinter printer;
    SYMBOLPROPERTIES_PACKED properties{};
    const qv::app::GlobalData global = qv::test::shippedGlobalData();
    const std::array<int32_t, 16> palette{};
    const auto work = folder.path();
    // Each entry pairs a label with a factory, so nothing is built until the loop calls it. A
    // factory must return a window the caller owns: the dialogs come from plain new, and the
    // symbol editor is released from its smart pointer for the same reason.
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> dialogs = {
        {"symbol editor", [&] { return editorFixture.newSymbol(1, 1).release(); }},
        {"environment options", [&] { return new qv::app::EnvironmentOptionsDialog(program, &main); }},
        {"diagram options", [&] { return new qv::app::DiagramOptionsDialog(program, 0, &main); }},
        {"insert/delete", [&] { return new qv::app::InsertDeleteWindow(program, choices, &main); }},
        {"diagram size", [&] { return new qv::app::PreviewSizeDialog(program, &main); }},
        {"colour palette", [&] { return new qv::app::ColorPaletteDialog(&main); }},
        {"transformer colour palette", [&] { return new qv::app::XfmrColorPaletteDialog(&main); }},
        {"transformer labels", [&] { return new qv::app::XfmrConnectionLabelsDialog(&main); }},
        {"rung number", [&] { return new qv::app::SetRungNumberDialog(program, &main); }},
        {"connecting lines", [&] { return new qv::app::SymbolConnectingLinesDialog(&main); }},
        {"values", [&] { return new qv::app::GetValuesDialog(program, &main); }},
        {"sound effect", [&] { return new qv::app::SoundEffectSelectDialog(program, &main); }},
        {"sound set-up", [&] { return new qv::app::SoundEffectsSetupDialog(program, &main); }},
        {"sound library", [&] { return new qv::app::SoundLibraryBrowser(program, &main); }},
        {"volume defaults",
         [&] {
             // This entry needs a block because Setup runs between construction and hand-over; the
             // flags checked are those the window has after it.
             auto* volume = new qv::app::SoundVolumeWindow(program, &main);
             volume->Setup(0);
             return volume;
         }},
        {"print options", [&] { return new qv::app::PrintOptionsDialog(program, &main); }},
        {"page information", [&] { return new qv::app::PageInfoWindow(&main); }},
        {"pdf page set-up", [&] { return new qv::app::PdfPageSetupDialog(printer, &main); }},
        {"panel button", [&] { return new qv::app::PanelButtonAssignmentDialog(program, &main); }},
        {"log size", [&] { return new qv::app::LogSizeDialog(&main, 100); }},
        {"delay", [&] { return new qv::app::DelaySettingDialog(program, &main); }},
        {"assignment", [&] { return new qv::app::AssignmentDialog(program, &main); }},
        {"contact logic", [&] { return new qv::app::ContactLogicDialog(program, &main); }},
        {"about", [&] { return new qv::app::AboutDialog(&main); }},
        {"text viewer", [&] { return new qv::app::ReadTextDialog(&main); }},
        {"download wizard", [&] { return new qv::app::DownloadWizardPrompt(&main); }},
        {"tip of the day", [&] { return new qv::app::DailyTipDialog(settings, qv::dataFolder(), {}, &main); }},
        {"progress", [&] { return new qv::app::ProgressWindow(&main); }},
        {"object properties", [&] { return new qv::app::SymbolObjectPropertiesDialog(&main); }},
        {"save symbol as",
         [&] { return new qv::app::SymbolSaveAsDialog(editorFixture.library, "Editor Test", "", {}, &main); }},
        {"library path", [&] { return new qv::app::SetLibraryPathDialog(work, &main); }},
        {"new library", [&] { return new qv::app::CreateLibraryDialog(work, {}, work, "", &main); }},
        {"colour descriptions",
         [&] { return new qv::app::ColorDescriptionsDialog(global.ClassTypeTable, palette, &main); }},
        {"class types",
         [&] { return new qv::app::ClassTypesDialog(global.ClassTypeTable, qv::dataFolder(), 1, &main); }},
        {"class properties",
         [&] { return new qv::app::ClassPropertiesDialog(1, 1, "Class", properties, &main); }},
    };
    for (const auto& [kind, make] : dialogs) {
        // Owns the window for one turn of the loop. Most have the main window as parent too, but
        // deleting a child takes it off its parent's list, so it is not deleted twice.
        const std::unique_ptr<QWidget> dialog(make());
        // A widget with a parent is embedded in it unless its flags make it a window of its own.
        EXPECT_TRUE(dialog->isWindow()) << kind;
        EXPECT_TRUE(AsksNoMinimiseOrMaximise(dialog->windowFlags())) << kind;
        // Shown as the program shows it, each takes the keyboard as it
        // appears: modal, but the Insert/Delete window, which takes it as
        // the user asks for it; the progress window never does.
        const std::string_view name = kind;
        // The labels decide what is expected, so renaming "insert/delete" or "progress" in the
        // table changes the outcome. Comparing through string_view compares the text, not the
        // pointers.
        const bool modeless = name == "insert/delete";
        // The dialogs are not shown here, so the attribute that a modal show would set is set by
        // hand, before the helper is asked.
        dialog->setAttribute(Qt::WA_ShowModal, !modeless);
        // For "about", modeless is false and the name differs from "progress", so true is
        // expected. "insert/delete" gives false through modeless, and "progress" gives false
        // although it was just marked modal.
        EXPECT_EQ(TakesTheKeyboardAsItAppears(*dialog), !modeless && name != "progress") << kind;
    }
}

}  // namespace
