// Writes the seed files of the diagram fuzz run: files of each version laid
// out by hand, as the load tests build them.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/store/diagram_bytes.h"
#include "tests/engine/store/diagram_versions.h"

namespace {

bool write(const std::filesystem::path& file, const std::string& bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    namespace d = qv::test::diagram;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const float version : {1.0f, 1.03f, 1.04f, 1.05f, 1.06f})
        ok &= write(folder / ("version-" + std::to_string(version).substr(0, 4) + ".lad"), d::versionFile(version));
    d::Fixed empty;
    qv::test::ByteBuilder b = d::fixedPart(empty);
    d::addEmptyBody(b, empty);
    ok &= write(folder / "empty.lad", b.str());
    ok &= write(folder / "dos.lad", "THE QUELLORVANE old diagram" + std::string(100, '\0'));
    return ok ? 0 : 1;
}
