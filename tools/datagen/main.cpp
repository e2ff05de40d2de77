// Builds the shipped binary data files from their readable sources.
//   qv_datagen sounds <recipe.txt> <library.sel>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/files/atomic_save.h"
#include "tools/datagen/sounds/library_builder.h"
#include "tools/datagen/sounds/recipe.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int32_t error = qv::saveAtomically(path, [&](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : 61;
    });
    if (error != 0)
        throw std::runtime_error("cannot write " + path + " (error " + std::to_string(error) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "sounds") {
            const datagen::LibraryRecipe recipe = datagen::parseRecipe(readText(argv[2]));
            writeBytes(argv[3], datagen::buildLibrary(recipe));
            return 0;
        }
        std::cerr << "usage: qv_datagen sounds <recipe.txt> <library.sel>\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "qv_datagen: " << (argc > 2 ? std::string(argv[2]) + ": " : "") << e.what()
                  << "\n";
        return 1;
    }
}
