/*
 * Gives tests a private folder that goes with its object, whole-file reading and writing, and a
 * lasting output folder.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include "tests/support/build_paths.h"

namespace qv::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern then holds the real name. It
    // creates the folder too, so no other process can take the name in between.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // With an error code remove_all reports failure there instead of throwing out of the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path testOutputFolder() {
    const char* env = std::getenv("QV_TEST_OUTPUT");
    // An empty variable counts as unset.
    std::filesystem::path folder = env && *env ? std::filesystem::path(env) : builtTestOutputFolder();
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace qv::test
