// Feeds arbitrary bytes as the colour schemes file: every record is read
// and a scheme is looked up by name.

#include <cstdint>

#include "app/core/util/color_schemes.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    const auto path = folder.file("Quellorvane Schemes.dat");
    qv::fuzz::writeFile(path, data, size);
    for (int32_t record = -1; record <= 12; ++record) {
        SCHEMEINFO scheme{};
        if (qv::app::ReadColorScheme(path, record, scheme) == 0) {
            qv::app::SchemeName(scheme);
            qv::app::SchemeScale(scheme);
            qv::app::IsListedScheme(scheme);
        }
    }
    qv::app::FindColorScheme(path, "Default");
    qv::app::FindColorScheme(path, "");
    return 0;
}
