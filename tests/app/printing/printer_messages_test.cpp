// What the program says when there is no printer to print on: where this
// system sets printers up.

#include <string>
#include <vector>

#include "app/printing/printer_services.h"
#include "app/shell/window/menu_commands.h"
#include "tests/app/shell/shell_fixture.h"

namespace {

class PrinterMessages : public qv::test::ShellTest {};

TEST_F(PrinterMessages, WithoutAPrinterEachMessageSaysWhereThisSystemAddsOne) {
    ASSERT_TRUE(start());
    // The printer is marked missing both in the stored page data and in the hook, so that neither
    // source reports one.
    app->print.DefaultPrinter.Available = 0;
    app->editingHooks.HasDefaultPrinter = [] { return false; };
    // Boxes recorded during start-up would upset the count of two below.
    host.clearRecords();
    qv::app::ShowPrintSetup(*app, nullptr);
    qv::app::ToolsMenuCommand(*app, 0);
    // Must stop the test on failure, since the next statement indexes both boxes.
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    // The third text is a constant, checked directly because neither command is expected to show
    // it here.
    const std::vector<std::string> texts = {host.messageBoxes()[0].text, host.messageBoxes()[1].text,
                                            qv::app::kPrinterDialogProblemMessage};
    for (const std::string& text : texts) {
        EXPECT_NE(text.find("the desktop's printer settings"), std::string::npos) << text;
        EXPECT_NE(text.find("the CUPS page http://localhost:631"), std::string::npos) << text;
        // Directions worded for another system must not appear in any of the three.
        for (const char* elsewhere : {"Settings, then Printers", "Add Printer", "Start Menu"})
            EXPECT_EQ(text.find(elsewhere), std::string::npos) << text;
    }
}

}  // namespace
