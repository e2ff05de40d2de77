/*
 * Flattens the engine's present layout into one byte string, so that two moments can be compared
 * with a plain string comparison. The caller takes one string before a change, and the marking
 * function builds the second by asking the engine afresh. Nothing is kept between the calls.
 */
#include "app/core/context/stored_layout.h"

#include "app/core/context/app_context.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Takes the object's bytes as they lie in memory, so Packed has to be a plain struct without
// pointers.
template <class Packed>
void append(std::string& bytes, const Packed& packed) {
    bytes.append(reinterpret_cast<const char*>(&packed), sizeof packed);
}

}  // namespace

std::string LayoutAsStored() {
    std::string bytes;
    // The packed forms: a difference the file cannot hold is none.
    FONTOPTIONS formats[3]{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&formats[0]);
    GETDLLWIREIDZOOM100STRUCTURE(&formats[1]);
    GETDLLTERMINALIDZOOM100STRUCTURE(&formats[2]);
    for (const FONTOPTIONS& format : formats) {
        FONTOPTIONS_PACKED packed{};
        LONGTOSHORTFONTOPTIONS(&format, &packed);
        append(bytes, packed);
    }
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    append(bytes, size);
    DISPLAY display{};
    GETDLLDISPLAYSTRUCTURE(&display, 2);
    DISPLAY_PACKED packedDisplay{};
    LONGTOSHORTDISPLAY(&display, &packedDisplay);
    append(bytes, packedDisplay);
    SYMBOLSIZE symbolSize{};
    GETDLLSYMBOLSIZESTRUCTURE(&symbolSize, 2);
    SYMBOLSIZE_PACKED packedSize{};
    LONGTOSHORTSYMBOLSIZE(&symbolSize, &packedSize);
    append(bytes, packedSize);
    // One byte each: only the low eight bits take part in the comparison.
    bytes.push_back(static_cast<char>(GETXOVERCONNECTION()));
    bytes.push_back(static_cast<char>(GETXOVERNOCONNECTION()));
    return bytes;
}

void MarkLayoutChangeSince(AppContext& app, const std::string& before) {
    if (LayoutAsStored() != before) app.MarkDiagramModified();
}

}  // namespace qv::app
