#pragma once

// A small diagram for simulation tests and benchmarks, built through the
// engine's exports: a fixture class table loaded with LOADDLLDATAFILE,
// symbols per class, cells, power points, assignment groups, and the
// power-on sequence the program runs. Header only and free of the test
// framework, so the benchmarks can build the same diagrams.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"

namespace simtest {

// Class, class type, number of frames, map value.
struct FixtureClass {
    int32_t symbolClass, classType, maxFrames, mapValue;
};

inline const std::vector<FixtureClass>& fixtureClasses() {
    static const std::vector<FixtureClass> classes = {
        {2, 2, 2, 1},    // normally-closed switch
        {3, 2, 2, 1},    // normally-open switch
        {4, 3, 2, 0},    // horn
        {5, 4, 2, 0},    // indicator light
        {6, 5, 1, 1},    // common point
        {7, 7, 3, 0},    // two-wire standard relay
        {10, 7, 4, 0},   // interval relay
        {11, 7, 3, 0},   // recycle relay
        {13, 7, 3, 0},   // two-wire latching relay
        {14, 8, 3, 4},   // alternating relay: coil 5-6, trigger 1-6
        {15, 8, 3, 4},   // three-wire latching relay: set 5-6, reset 1-6
        {23, 10, 2, 1},  // normally-closed contact
        {24, 10, 2, 1},  // normally-open contact
        {27, 2, 2, 10},  // multi-contact switch
        {28, 2, 2, 9},   // two-pole switch
        {29, 2, 2, 10},  // two-pole changeover switch
        {30, 2, 2, 11},  // three-pole switch
        {31, 14, 2, 1},  // normally-closed pushbutton
        {32, 14, 2, 1},  // normally-open pushbutton
        {37, 19, 3, 0},  // multi-position head without a contact of its own
        {44, 19, 3, 1},  // multi-position head closed in position 1 only
        {35, 18, 2, 0},  // motor
        {36, 18, 2, 2},  // three-phase motor
        {55, 20, 2, 4},  // standard counter
        {56, 20, 2, 6},  // up/down counter
        {58, 4, 4, 4},   // push-to-test light
        {60, 10, 2, 3},  // multi-wire child contact (changeover)
        {61, 9, 4, 8},   // four-wire standard relay
    };
    return classes;
}

// The fixture class table in the global data file's layout.
inline std::string fixtureClassTableBytes() {
    qv::test::ByteBuilder file;
    file.addF32(1.0f).addI32(2).addI32(1).addI32(6);
    // Test spots of a 31-pixel box per window and layer: connection points
    // 1..4 at the box's sides, then the two line ends, all on the strokes.
    const int16_t vertical[6][2] = {{0, 7}, {30, 7}, {0, 23}, {30, 23}, {15, 0}, {15, 30}};
    const int16_t horizontal[6][2] = {{7, 0}, {7, 30}, {23, 0}, {23, 30}, {0, 15}, {30, 15}};
    for (int window = 0; window < 3; ++window)
        for (const auto* layer : {&vertical, &horizontal})
            for (const auto& spot : *layer) file.addI16(spot[0]).addI16(spot[1]);
    file.addI32(61);
    std::map<int32_t, FixtureClass> byClass;
    for (const FixtureClass& c : fixtureClasses()) byClass[c.symbolClass] = c;
    for (int32_t n = 0; n <= 61; ++n) {
        const auto found = byClass.find(n);
        const FixtureClass c = found == byClass.end() ? FixtureClass{n, 0, 0, 0} : found->second;
        file.addU8(static_cast<uint8_t>(c.classType));
        std::string name = "class " + std::to_string(n);
        name.resize(40, ' ');
        file.addText(name);
        file.addU8(static_cast<uint8_t>(c.maxFrames)).addU8(static_cast<uint8_t>(c.mapValue));
        file.addU8(0).addU8(0).addI32(0);
    }
    file.addI32(0).addI16(0);                // the int16 table
    file.addI32(0).addZeros(24);             // one line code
    file.addF32(12346.0f);
    return file.str();
}

// Loads the fixture class table through a file of its own, removed again.
inline void loadFixtureClassTable() {
    const auto file = std::filesystem::temp_directory_path() /
                      ("quellorvane-classes-" + std::to_string(::getpid()) + ".DAT");
    const std::string bytes = fixtureClassTableBytes();
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const int32_t loaded = LOADDLLDATAFILE(file.string().c_str());
    std::filesystem::remove(file);
    if (loaded != 1) throw std::runtime_error("the fixture class table did not load");
}

struct Cell {
    int32_t rung, layer, col;
};

struct Child {
    Cell cell;
    int32_t childClass;
    int32_t mode;
    int32_t positions = 0;
};

inline LADINDEX cellRecord(const Cell& at) {
    LADINDEX record;
    GETLADINDEX(at.rung, at.layer, at.col, &record);
    return record;
}

inline void storeCell(const Cell& at, const LADINDEX& record) {
    SETLADINDEX(at.rung, at.layer, at.col, &record);
}

// The flow map built and flooded, the switch on (the screens redrawn when
// asked), the power repainted and the log started.
inline void buildMapAndStart(int32_t logCapacity, bool redraw) {
    SETALLPOWERPOINTMAPPOSITIONS();
    RESETFLOWMAPARRAY();
    RESETFLOWMAPTESTARRAY();
    RESETFLOWMAPTESTMODIFIEDARRAY();
    SETMAPDLL();
    SYNCHRONIZEFLOWMAPTESTS();
    SETGLBPOWERSWITCH(1);
    if (redraw) DISPLAYSCREEN(0, 0, nullptr);
    REPAINTMAJORPOWERFLOWAREAS();
    SETLOGMAXLINES(logCapacity);
    SETLOGENABLED(-1);
    SETLOGFORMCAPTION();
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    RESETLOGTIMER();
}

// The power switch clicked in design mode on the diagram the engine holds:
// the program's whole run set-up, reset values saved; the short test's
// result.
inline int32_t switchOnDiagram(int32_t logCapacity = 100) {
    SETRUNGUSAGEARRAY(0, 0);
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    REMOVEINVALIDSOUNDEFFECTASSIGNMENT(size.MaxRungs, size.MaxCols);
    RESETINVALIDXOVERS();
    SETLADINDEXRESETVALUES();
    SETTESTALLFLAG();
    GENERATERUNGNUMBERS();
    SETALLINITIALMAPVALUES();
    SETALLTESTPOINTPTRS();
    GENERATECONTACTLOCATIONS();
    BUILDALLCIRCUITRUNARRAYS();
    buildMapAndStart(logCapacity, true);
    const int32_t shorted = ISCIRCUITSHORTED();
    SETTESTALLFLAG();
    return shorted;
}

// The power switch clicked while on or tripped.
inline void switchOffDiagram() {
    if (GETGLBPOWERSWITCH() == 1) ADDLINETOLOG(-1, 9, 0, 1, -1.0f);
    SETLOGENABLED(0);
    SETLOGFORMCAPTION();
    ERASEFLOWMAPARRAY();
    ERASEFLOWMAPTESTARRAY();
    RESETALLCIRCUITRUNARRAYS();
    SETGLBPOWERSWITCH(0);
    RESETLADINDEXRESETVALUES();
    DIAGRAMSIZE size{};
    GETDLLDIAGRAMSIZESTRUCTURE(&size);
    RESETLOADSTATUSTOOFF(size.MaxRungs, size.MaxCols);
}

// Builds a diagram of `rungs` x `cols` through the exports.
class Diagram {
public:
    // `loadClasses` puts a class table into the engine: the fixture's by
    // default, the shipped one for tests of the shipped data.
    Diagram(int32_t rungs, int32_t cols, void (*loadClasses)() = &loadFixtureClassTable) {
        LIBMAIN(0, 1, 0);
        loadClasses();
        const DIAGRAMSIZE size{static_cast<int16_t>(rungs), static_cast<int16_t>(cols)};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(rungs, cols);
        SIZELADXOVERARRAY(rungs, cols);
        SIZERUNGUSAGEARRAY();
        // Cells name symbols from 7 on; 1..6 are power points and transformers.
        SIZELADSYMBOLARRAY(6);
        SIZEPOWERPOINTARRAY(0);
        SIZEXFMRARRAY(0);
        SIZECOMMONPOINTARRAY(0);
        SIZECOMMONPOINTPTRARRAY(0);
        SIZELADASSIGNMENTARRAY(0);
        SIZELADASSIGNMENTPTRSARRAY(0);
        SIZELADSWITCHGROUPARRAY(0);
        SIZELADSWITCHGROUPPTRSARRAY(0);
        SIZEDESCRIPTIONTEXTARRAY(0);
    }

    // The symbol list holds one symbol per class, made on first use.
    int32_t symbolFor(int32_t symbolClass, int32_t value1 = 0, int32_t value2 = 0,
                      int32_t value3 = 0) {
        const auto key = std::to_string(symbolClass) + "/" + std::to_string(value1) + "/" +
                         std::to_string(value2) + "/" + std::to_string(value3);
        if (const auto found = symbols_.find(key); found != symbols_.end()) return found->second;
        const int32_t n = GETUBLADSYMBOL() + 1;
        RESIZELADSYMBOLARRAY(n);
        LADSYMBOL symbol{};
        symbol.Class = symbolClass;
        symbol.ClassType = GETCLASSTYPE(symbolClass);
        symbol.MapValue = GETCLASSMAPVALUE(symbolClass);
        symbol.Properties.Value1 = value1;
        symbol.Properties.Value2 = value2;
        symbol.Properties.Value3 = value3;
        SETLADSYMBOLSTRUCTURE(n, &symbol);
        symbols_[key] = n;
        return n;
    }

    // A connecting-line cell with both lines.
    void line(const Cell& at, int32_t lt = 1, int32_t rb = 1) {
        LADINDEX record = cellRecord(at);
        record.SymbolPtr = -1;
        record.LtLine = lt;
        record.RbLine = rb;
        storeCell(at, record);
    }

    // A symbol cell with both lines; connection points by bits of
    // LineShortBits (0, 2, 4, 6 for points 1..4).
    void device(const Cell& at, int32_t symbolClass, int32_t lineShortBits = 0,
                const std::string& description = {}) {
        place(at, symbolFor(symbolClass), lineShortBits, description);
    }

    void place(const Cell& at, int32_t symbol, int32_t lineShortBits = 0,
               const std::string& description = {}) {
        LADINDEX record = cellRecord(at);
        record.SymbolPtr = symbol;
        record.LtLine = 1;
        record.RbLine = 1;
        record.LineShortBits = lineShortBits;
        if (!description.empty()) {
            const int32_t n = GETUBDESCRIPTIONTEXT() + 1;
            RESIZEDESCRIPTIONTEXTARRAY(n);
            SETDESCRIPTIONTEXT(n, description.c_str());
            record.DescriptionPtr = n;
        }
        storeCell(at, record);
    }

    void setDelays(const Cell& at, float first, float second) {
        SETLADINDEXPROPERTY1(at.rung, at.layer, at.col, first);
        SETLADINDEXPROPERTY2(at.rung, at.layer, at.col, second);
    }

    // A power point cell (SymbolPtr 1) of entry `index` of the list.
    void powerPoint(const Cell& at, int32_t index, int32_t powerType = 1, int32_t colour = 12) {
        LADINDEX record = cellRecord(at);
        record.SymbolPtr = 1;
        record.LtLine = 1;
        record.RbLine = 1;
        storeCell(at, record);
        if (GETUBPOWERPOINT() < index) RESIZEPOWERPOINTARRAY(((index + 2) / 3) * 3);
        POWERPOINT point{};
        point.PowerType = powerType;
        point.SetNumber = (index + 2) / 3;
        point.IndexInSet = (index - 1) % 3 + 1;
        point.PointIndex = index;
        point.Used = 1;
        point.ColorIndex = colour;
        point.Rung = at.rung;
        point.Layer = at.layer;
        point.Col = at.col;
        SETPOWERPOINTSTRUCTURE(index, &point);
        // Every entry of the set carries its power type and index.
        for (int32_t i = 3 * ((index - 1) / 3) + 1; i <= 3 * ((index - 1) / 3) + 3; ++i) {
            POWERPOINT other;
            GETPOWERPOINTSTRUCTURE(i, &other);
            other.PowerType = powerType;
            other.PointIndex = i;
            SETPOWERPOINTSTRUCTURE(i, &other);
        }
    }

    // Switch group 1 of the given members (class, cell), their cells
    // pointing at it.
    void switchGroup(const std::vector<std::pair<int32_t, Cell>>& members) {
        SIZELADSWITCHGROUPARRAY(static_cast<int32_t>(members.size()));
        for (size_t m = 0; m < members.size(); ++m) {
            const Cell& at = members[m].second;
            const LADSWITCHGROUP record{members[m].first, at.rung, at.layer, at.col};
            SETLADSWITCHGROUPSTRUCTURE(static_cast<int32_t>(m + 1), &record);
            SETLADINDEXASSIGNMENT2PTR(at.rung, at.layer, at.col, 1);
        }
        SIZELADSWITCHGROUPPTRSARRAY(1);
        const LADSWITCHGROUPPTRS range{1, static_cast<int16_t>(members.size())};
        SETLADSWITCHGROUPPTRSSTRUCTURE(1, &range);
    }

    // A coil or owner and its children, as one assignment group.
    void assign(const Cell& owner, const std::vector<Child>& children) {
        groups_.push_back({owner, children});
    }

    // The power-on sequence of a run.
    void powerOn(int32_t logCapacity = 100, bool armPass = true) {
        writeGroups();
        SETRUNGUSAGEARRAY(0, 0);
        if (armPass) SETTESTALLFLAG();
        SETALLINITIALMAPVALUES();
        SETALLTESTPOINTPTRS();
        BUILDALLCIRCUITRUNARRAYS();
        buildMapAndStart(logCapacity, false);
    }

    // The power switch clicked in design mode: the program's whole run
    // set-up, reset values saved; the short test's result.
    int32_t switchOn(int32_t logCapacity = 100) {
        writeGroups();
        return switchOnDiagram(logCapacity);
    }

    // A two-wire transformer over the horizontal cells of rungs rung - 1 ..
    // rung + 1 in column col, its secondary power points 4 and 6 (5 unused)
    // in those colours.
    void transformer(int32_t rung, int32_t col, int32_t colour4 = 0, int32_t colour6 = 0) {
        for (int32_t k = -1; k <= 1; ++k) {
            LADINDEX record = cellRecord({rung + k, 1, col});
            record.SymbolPtr = k < 0 ? -2 : k == 0 ? 5 : -3;
            record.LtLine = 1;
            record.RbLine = 1;
            storeCell({rung + k, 1, col}, record);
        }
        RESIZEPOWERPOINTARRAY(6);
        for (int32_t i = 4; i <= 6; ++i) {
            POWERPOINT point{};
            point.PowerType = 4;
            point.SetNumber = 2;
            point.IndexInSet = i - 3;
            point.PointIndex = i;
            point.Used = i != 5;
            point.ColorIndex = i == 4 ? colour4 : colour6;
            SETPOWERPOINTSTRUCTURE(i, &point);
        }
        SIZEXFMRARRAY(1);
        XFMR record{};
        record.Rung = rung;
        record.Layer = 1;
        record.Col = col;
        record.Style = 4;
        record.Enabled = 1;
        record.PowerPointIndex = 4;
        SETXFMRSTRUCTURE(1, &record);
    }

    // The program's trip after a short: isolate or show no power.
    void trip(bool isolate) {
        SETGLBPOWERSWITCH(2);
        ADDLINETOLOG(-1, 10, 0, 1, -1.0f);
        SETLOGENABLED(0);
        if (isolate) HIGHLIGHTSHORTEDAREA();
        else RESETFLOWMAPTESTARRAY();
    }

    // The power switch clicked while on or tripped.
    void switchOff() { switchOffDiagram(); }

    // Writes the assignment groups into the store without powering on.
    void writeGroups() {
        int32_t members = 0;
        for (const auto& group : groups_) members += static_cast<int32_t>(group.children.size());
        SIZELADASSIGNMENTARRAY(members);
        SIZELADASSIGNMENTPTRSARRAY(static_cast<int32_t>(groups_.size()));
        int32_t next = 1;
        for (size_t g = 0; g < groups_.size(); ++g) {
            const int32_t start = next;
            for (const Child& child : groups_[g].children) {
                LADASSIGNMENT record{};
                record.Rung = child.cell.rung;
                record.Layer = child.cell.layer;
                record.Col = child.cell.col;
                record.ChildClass = child.childClass;
                record.Mode = child.mode;
                record.Positions = child.positions;
                SETLADASSIGNMENTSTRUCTURE(next++, &record);
            }
            const LADASSIGNMENTPTRS range{static_cast<int16_t>(start), static_cast<int16_t>(next - 1)};
            SETLADASSIGNMENTPTRSSTRUCTURE(static_cast<int32_t>(g + 1), &range);
            const Cell& owner = groups_[g].owner;
            SETLADINDEXASSIGNMENTPTR(owner.rung, owner.layer, owner.col, static_cast<int32_t>(g + 1));
        }
    }

private:
    struct Group {
        Cell owner;
        std::vector<Child> children;
    };
    std::map<std::string, int32_t> symbols_;
    std::vector<Group> groups_;
};

// A ladder: power point 1 (L1) on top of column 1 and power point 2 (L2)
// on top of column width + 1, each with a rail of vertical line cells down
// every rung; rungs are horizontal cells of columns 1..width.
class Ladder : public Diagram {
public:
    Ladder(int32_t rungs, int32_t width, void (*loadClasses)() = &loadFixtureClassTable)
        : Diagram(rungs, width + 1, loadClasses), width_(width) {
        powerPoint({1, 0, 1}, 1);
        powerPoint({1, 0, width + 1}, 2);
        for (int32_t r = 2; r <= rungs; ++r) {
            line({r, 0, 1});
            line({r, 0, width + 1});
        }
    }

    // Fills columns first..last of rung r with line cells.
    void lines(int32_t rung, int32_t first, int32_t last) {
        for (int32_t c = first; c <= last; ++c) line({rung, 1, c});
    }
    int32_t width() const { return width_; }

private:
    int32_t width_;
};

// A hand-operated contact: its body centre written as the control heads
// do, then the power re-flooded.
inline void setClosed(const Cell& contact, bool closed) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(1, contact.rung, contact.layer, contact.col, &r, &c);
    SETFLOWMAPFLAG(r, c, closed ? 1 : 0);
    REPAINTMAJORPOWERFLOWAREAS();
}

// Moves a run array's pending contact steps as the pass does; the short
// test's result.
inline int32_t actuate(int32_t runArray) {
    int32_t shorted = -5;
    OPENCONTACTS(runArray);
    CLOSECONTACTS(runArray, &shorted);
    return shorted;
}

// A cell's picture and its sound channel, written as the program does.
inline void setFrame(const Cell& at, int32_t value) {
    LADINDEX record = cellRecord(at);
    record.Frame = static_cast<uint8_t>(value);
    storeCell(at, record);
}
inline void setChannel(const Cell& at, int32_t channel) {
    LADINDEX record = cellRecord(at);
    record.SoundEffectIndex = static_cast<uint8_t>(channel);
    storeCell(at, record);
}

inline void setStatusBits(const Cell& at, int32_t bits) {
    LADINDEX record = cellRecord(at);
    record.Status |= bits;
    storeCell(at, record);
}

inline void setBitProperty(const Cell& at, int32_t bits) {
    SETLADINDEXBITPROPERTY(at.rung, at.layer, at.col, bits);
}

inline int32_t status(const Cell& at) { return cellRecord(at).Status; }
inline int32_t frame(const Cell& at) { return GETLADINDEXFRAME(at.rung, at.layer, at.col); }
inline int32_t mapAt(int32_t code, const Cell& at) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(code, at.rung, at.layer, at.col, &r, &c);
    return GETFLOWMAPFLAGVALUE(r, c);
}
inline int32_t flowAt(int32_t code, const Cell& at) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(code, at.rung, at.layer, at.col, &r, &c);
    return GETFLOWMAPTESTVALUE(r, c);
}

inline std::vector<std::string> engineLogLines() {
    std::vector<std::string> lines;
    for (int32_t n = 1; n <= GETLOGLINECOUNT(); ++n) {
        std::string line(static_cast<size_t>(GETLOGLINELENGTH(n)) + 1, '\0');
        GETLOGLINE(n, line.data(), static_cast<int32_t>(line.size()));
        line.resize(static_cast<size_t>(GETLOGLINELENGTH(n)));
        lines.push_back(line);
    }
    return lines;
}

inline std::string engineCaption() {
    std::string caption(static_cast<size_t>(GETLOGFORMCAPTIONLENGTH()) + 1, '\0');
    GETLOGFORMCAPTION(caption.data(), static_cast<int32_t>(caption.size()));
    caption.resize(static_cast<size_t>(GETLOGFORMCAPTIONLENGTH()));
    return caption;
}

}  // namespace simtest
