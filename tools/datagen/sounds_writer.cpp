// qv_datagen sounds <recipe.txt> <library.sel>

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/datagen/output_file.h"
#include "tools/datagen/sounds/library_builder.h"
#include "tools/datagen/sounds/recipe.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

std::string readText(const std::string& path) {
    // Binary mode hands over the bytes unchanged; the carriage returns of a Windows text are
    // skipped as blanks by the recipe parser.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns 2 for a wrong number of arguments, 1 when reading, parsing, building or writing fails,
// and 0 on success. Exceptions end here as one message that names the recipe.
int writeSounds(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    try {
        const ::datagen::LibraryRecipe recipe = ::datagen::parseRecipe(readText(args[0]));
        return WriteOutput(args[1], ::datagen::buildLibrary(recipe)) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "qv_datagen: " << args[0] << ": " << e.what() << "\n";
        return 1;
    }
}

const RegisterWriter registration("sounds", "<recipe.txt> <library.sel>", writeSounds);

}  // namespace
}  // namespace qv::datagen
