// qv_datagen editor-names <frame names> <point names> <SYMEDIT.DAT>

#include <cstdio>

#include "app/symbols/library/editor_names_file.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

// Class numbers start at 1 and index the name tables directly. The caller must already have
// checked that the row has a first field.
int64_t classOf(const TableLine& row, const std::string& where) {
    const int64_t c = ParseInteger(row.fields[0], where);
    if (c < 1 || c > app::kEditorNameClasses) throw SourceError(where + ": no class " + row.fields[0]);
    return c;
}

// Fills the names from two tables: a frame row holds a class and its frame names, a point row a
// single point's name. Entries that no row mentions keep their initial value, and a later row for
// the same entry replaces the earlier one.
app::SymbolEditorNames readNames(const std::filesystem::path& frames, const std::filesystem::path& points) {
    app::SymbolEditorNames names;
    for (const TableLine& row : ReadTable(frames)) {
        const std::string where = Where(frames, row.lineNumber);
        if (row.fields.size() < 2 || row.fields.size() > 1 + app::kEditorNameFrames)
            throw SourceError(where + ": a class and 1..8 frame names expected");
        const int64_t c = classOf(row, where);
        // Field 0 is the class, so field f names frame f: a class 3 row with two names fills
        // [3][1] and [3][2].
        for (size_t f = 1; f < row.fields.size(); ++f) names.FrameNames[static_cast<size_t>(c)][f] = row.fields[f];
    }
    for (const TableLine& row : ReadTable(points)) {
        const std::string where = Where(points, row.lineNumber);
        if (row.fields.size() != 3) throw SourceError(where + ": class, point and name expected");
        const int64_t c = classOf(row, where);
        const int64_t p = ParseInteger(row.fields[1], where);
        if (p < 1 || p > app::kEditorNamePoints) throw SourceError(where + ": no point " + row.fields[1]);
        names.ConnectionPointNames[static_cast<size_t>(c)][static_cast<size_t>(p)] = row.fields[2];
    }
    return names;
}

// Returns 2 for a wrong argument count and 1 for a faulty table or a failed write. Both tables are
// read before anything is written.
int writeEditorNames(const std::vector<std::string>& args) {
    if (args.size() != 3) return 2;
    try {
        return WriteOutput(args[2], app::EncodeSymbolEditorNames(readNames(args[0], args[1]))) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("editor-names", "<frame names> <point names> <output>", writeEditorNames);

}  // namespace
}  // namespace qv::datagen
