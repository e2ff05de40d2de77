#pragma once

// Shared by the symbol library window's tests: a widget application, the
// shipped data (class table, class types, standard library) and a library
// folder to work in.

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <string>

#include "app/symbols/window/library_window_context.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// Makes the QApplication the widgets need (once per test program, before
// any test runs, so the plain GUI helpers find it in place).
void ensureLibraryWidgetApplication();

// The shipped data folder of the build, with the class table loaded into
// the engine; false when the data has not been built.
bool loadShippedData();

// A context over the shipped class types and the standard palette, with
// `work` as the work folder.
app::SymbolLibraryContext shippedContext(const std::filesystem::path& work);

// Grabs the widget and saves it as <test output>/<name>.png.
QImage saveScreenshot(QWidget& widget, const std::string& name);

}  // namespace qv::test
