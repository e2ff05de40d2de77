#pragma once

// The fixture of the symbol library window's tests: a library folder and a
// work folder, the shipped context over them, a scripted host for the
// boxes, and the steps the tests take with a window.

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/symbols/window/library_window_context.h"
#include "app/symbols/window/symbol_library_window.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// Symbols N1..Nn of `objects` objects each.
std::vector<TestSymbol> numberedSymbols(int n, int objects = 2, int32_t classType = 10);

class LibraryWindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::filesystem::path libraries() const { return folder.file("libraries"); }
    std::filesystem::path work() const { return folder.file("work"); }

    // A library of symbols N1..Nn of two objects each.
    void writeNumbered(const std::string& file, const std::string& description, int n,
                       int32_t classType = 10);

    // Shown with the library of `description` loaded (none when empty),
    // owned by `owner` when given, with `flags` added to its own.
    std::unique_ptr<app::SymbolLibraryWindow> open(const std::string& description, QWidget* owner = nullptr,
                                                   Qt::WindowFlags flags = {});

    // The symbol names in the library file's index, in order.
    static std::vector<std::string> names(const std::filesystem::path& path);

    // Shift-clicks the cells of the display positions, as the user adds
    // them to the choice.
    static void choose(app::SymbolLibraryWindow& window, const std::vector<int32_t>& positions);

    TempFolder folder;
    ScriptedHost host;
    app::SymbolLibraryContext context;
    app::SymbolLibrarySettings settings;
};

}  // namespace qv::test
