// qv_datagen multicell <components table> <file name> <output>
//
// The table has one component a line:
//   file name | kind | display name | caption | layout | left labels | right labels | tag 29
// kind: PIO, TIO, VIO or SIO; layout: inputs, outputs, terminals or drive;
// labels: blank-separated, one per rung, "-" for none.

#include <cstdio>
#include <sstream>

#include "tools/datagen/multicell_component.h"
#include "tools/datagen/output_file.h"
#include "tools/datagen/text_table.h"
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {
namespace {

int32_t kindOf(const std::string& kind, const std::string& where) {
    if (kind == "PIO") return 1;
    if (kind == "TIO") return 2;
    if (kind == "VIO") return 3;
    if (kind == "SIO") return 4;
    throw SourceError(where + ": no kind " + kind);
}

MultiCellLayout layoutOf(const std::string& layout, const std::string& where) {
    if (layout == "inputs") return MultiCellLayout::Inputs;
    if (layout == "outputs") return MultiCellLayout::Outputs;
    if (layout == "terminals") return MultiCellLayout::Terminals;
    if (layout == "drive") return MultiCellLayout::Drive;
    throw SourceError(where + ": no layout " + layout);
}

// Only a text that is exactly "-" gives an empty list. Inside a longer list "-" is an ordinary
// word, so "I0 - I2" gives three labels. Runs of blanks count as one separator.
std::vector<std::string> labels(const std::string& text) {
    std::vector<std::string> out;
    if (text == "-") return out;
    std::istringstream words(text);
    for (std::string w; words >> w;) out.push_back(w);
    return out;
}

// Takes the first row whose file name matches, so a later row with the same name is not reached.
// Each error carries the row's position through `where`, except the last one, which concerns the
// table as a whole.
MultiCellComponent componentNamed(const std::filesystem::path& table, const std::string& file) {
    for (const TableLine& row : ReadTable(table)) {
        const std::string where = Where(table, row.lineNumber);
        // Checked before a field is indexed, and before the name is compared, so a malformed row
        // ahead of the wanted one stops the run too.
        if (row.fields.size() != 8) throw SourceError(where + ": eight fields expected");
        if (row.fields[0] != file) continue;
        MultiCellComponent c;
        c.symbolId = kindOf(row.fields[1], where);
        c.name = row.fields[2];
        // size() counts bytes, so a character stored in several bytes uses up that many of the 48.
        if (c.name.size() > 48) throw SourceError(where + ": a name has at most 48 characters");
        c.caption = row.fields[3];
        c.layout = layoutOf(row.fields[4], where);
        c.leftLabels = labels(row.fields[5]);
        c.rightLabels = labels(row.fields[6]);
        // One side may be blank, but "-" in both label columns is refused.
        if (c.leftLabels.empty() && c.rightLabels.empty()) throw SourceError(where + ": no points");
        c.tag29 = static_cast<int32_t>(ParseInteger(row.fields[7], where));
        return c;
    }
    throw SourceError(table.string() + ": no component " + file);
}

// Returns 2 for a wrong argument count, 1 for a bad table or a failed write, and 0 on success. The
// component is looked up and encoded before WriteOutput is entered, so a source error leaves the
// output alone.
int writeMultiCell(const std::vector<std::string>& args) {
    if (args.size() != 3) return 2;
    try {
        return WriteOutput(args[2], EncodeMultiCellComponent(componentNamed(args[0], args[1]))) ? 0 : 1;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "qv_datagen: %s\n", e.what());
        return 1;
    }
}

const RegisterWriter registration("multicell", "<components table> <file name> <output>", writeMultiCell);

}  // namespace
}  // namespace qv::datagen
