#pragma once

#include <filesystem>

namespace qv::test {

// The checkout these tests were built from, and the build tree's data folder
// (what the data generator wrote). Only build_paths.cpp is compiled with
// these folders on its command line, so every other test file compiles alike
// in any checkout and the shared compiler cache serves them all.
std::filesystem::path sourceFolder();
std::filesystem::path builtDataFolder();
std::filesystem::path builtTestOutputFolder();

}  // namespace qv::test
