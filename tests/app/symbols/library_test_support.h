#pragma once

// Builders shared by the symbol library tests.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/symbols/library/library_append.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_record.h"

namespace qv::test {

// A drawing object of frame `frame`, view `view`: a line from (x, 0) to (x, 30).
inline SYMBOLDRAWEDIT_PACKED lineObject(int16_t frame, int16_t view, int16_t x) {
    SYMBOLDRAWEDIT_PACKED object{};
    object.Flags = view;
    object.Group = frame;
    object.Type = 2;
    object.X1 = x;
    object.X2 = x;
    object.Y2 = 30;
    return object;
}

// A record of `n` line objects, all of frame 1, view 0.
inline app::SymbolRecord recordOf(int n, uint8_t mapValue = 0) {
    app::SymbolRecord record;
    record.MapValue = mapValue;
    for (int i = 0; i < n; ++i) record.Objects.push_back(lineObject(1, 0, static_cast<int16_t>(i)));
    return record;
}

struct TestSymbol {
    std::string name;
    int32_t classType;
    int32_t symbolClass;
    app::SymbolRecord record;
};

// Writes a library of the given symbols, appended in order.
inline void writeLibrary(const std::filesystem::path& path, const std::string& description,
                         const std::vector<TestSymbol>& symbols) {
    if (app::WriteEmptyLibrary(path, description) != 0) throw std::runtime_error("write");
    std::unique_ptr<app::LibrarySession> session;
    if (app::LibrarySession::OpenForEditing(path, session) != app::LibraryOpenStatus::Ok)
        throw std::runtime_error("open");
    for (const TestSymbol& s : symbols) {
        if (app::AppendSymbolRecord(session->file(), s.name, s.classType, s.symbolClass, s.record) != 0)
            throw std::runtime_error("append");
    }
    if (session->Commit() != 0) throw std::runtime_error("commit");
}

}  // namespace qv::test
