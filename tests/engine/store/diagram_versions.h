/*
 * Builds the bytes of one test diagram file for a given version number. versionFile fills the
 * header values in a Fixed, has fixedPart turn them into the start of the file, and then appends
 * the records to the same ByteBuilder. The order of the appends is the layout, so a record moved
 * or dropped shifts what follows it. From 1.04 the strip is written, from 1.05 the grid reference,
 * the switch group and the newer cell record, and from 1.06 the sound channels. Pointers and
 * ranges in the records count from 1.
 */
#pragma once

// One diagram with a little of everything, laid out by hand for each file
// version: what the version lacks is left out, older cells take 42 bytes.

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/engine/store/diagram_bytes.h"

namespace qv::test::diagram {

inline DISPLAY_PACKED displayRecord(int16_t cellX, int16_t cellY, int16_t margin) {
    DISPLAY_PACKED d{};
    d.CellSizeX = cellX;
    d.CellSizeY = cellY;
    d.LeftMargin = d.UpperMargin = margin;
    d.OverlapSize = 1;
    return d;
}

// Fills the field with spaces and then copies at most N characters, so a short text is padded and
// a long one is cut. No terminating zero is added: "Coil" becomes four letters followed by spaces
// up to the field's end.
template <size_t N>
void setText(char (&field)[N], const std::string& text) {
    std::memset(field, ' ', N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
}

// 3 rungs x 4 columns: a coil at (1, 1, 2) and a switch at (2, 0, 3) that
// it operates, a power point and a transformer, two common points, two
// switch-group members, a drawing-layer text box, a legend text box and a
// multi-cell symbol; sound channels 3 and 5 in version 1.06.
inline std::string versionFile(float version, Fixed* layout = nullptr) {
    Fixed f;
    f.version = version;
    f.rungs = 3;
    f.cols = 4;
    f.texts = {"  Pump station  ", "", "1"};
    // Entry 0 is a placeholder, since the copy below starts at 1. The numbers do not vary with the
    // version.
    const int16_t counts[25] = {0, 1, 1, 1, 2, 2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (int c = 1; c <= 24; ++c) f.counts[static_cast<size_t>(c)] = counts[c];
    f.formats[0].FontIndex = 1;
    f.formats[0].FontSize = 10.0f;
    f.formats[1].BoxWidth[2] = 33;
    f.display = {displayRecord(60, 50, 95), displayRecord(30, 25, 47), displayRecord(61, 51, 96)};
    f.symbolSize[0] = {31, 14, 9, 15};
    f.symbolSize[1] = {15, 7, 4, 7};
    f.symbolSize[2] = {33, 15, 10, 16};
    f.connection = 1;
    // The copy holds the header values alone, none of the records appended below; null skips it.
    if (layout) *layout = f;

    ByteBuilder b = fixedPart(f);
    POWERPOINT_PACKED point{};
    point.PowerType = 3;
    point.SetNumber = 1;
    point.PointIndex = 1;
    point.ColorIndex = 12;
    point.Rung = 1;
    point.Col = 1;
    point.Used = 1;
    addRecord(b, point);
    XFMR_PACKED transformer{};
    transformer.Rung = 2;
    transformer.Col = 2;
    transformer.Style = 4;
    std::memcpy(transformer.Label[0], "X1", 2);
    addRecord(b, transformer);

    b.addI16(2);
    // An entry is rung, layer and column. The cell records below follow in the same order, coil
    // first and switch second.
    b.addI16(1).addU8(1).addI16(2);
    b.addI16(2).addU8(0).addI16(3);
    // Both branches describe the same two cells; the older record is filled without a sound effect
    // and without a second assignment pointer. AssignmentPtr 1 makes the coil the parent of group
    // 1, and -1 makes the switch a child of that group.
    if (version >= 1.05f) {
        LADINDEX_PACKED coil{};
        coil.SymbolPtr = 1;
        coil.LtLine = coil.RbLine = 1;
        coil.DescriptionPtr = 1;
        coil.AssignmentPtr = 1;
        coil.Status = 5;
        coil.SoundEffectIndex = 9;
        LADINDEX_PACKED sw{};
        sw.SymbolPtr = 2;
        sw.AssignmentPtr = -1;
        sw.Assignment2Ptr = 1;
        sw.LtWirePtr = 1;
        sw.RbTerminalPtr = 1;
        sw.Status = -2;
        addRecord(b, coil);
        addRecord(b, sw);
    } else {
        LADINDEX_OLD_PACKED coil{};
        coil.SymbolPtr = 1;
        coil.LtLine = coil.RbLine = 1;
        coil.DescriptionPtr = 1;
        coil.AssignmentPtr = 1;
        coil.Status = 5;
        LADINDEX_OLD_PACKED sw{};
        sw.SymbolPtr = 2;
        sw.AssignmentPtr = -1;
        sw.LtWirePtr = 1;
        sw.RbTerminalPtr = 1;
        sw.Status = -2;
        addRecord(b, coil);
        addRecord(b, sw);
    }
    // One range covering the two drawing steps below. The switch symbol is copied from the coil
    // symbol, so both have DrawPtr 1.
    addRecord(b, INDEXRANGE{1, 2});
    for (uint8_t type : {2, 3}) {
        SYMBOLDRAW_PACKED step{};
        step.Type = type;
        step.X2 = 30;
        addRecord(b, step);
    }
    LADSYMBOL_PACKED coilSymbol{};
    setText(coilSymbol.LibraryName, "Standard.lib");
    setText(coilSymbol.SymbolName, "Coil");
    coilSymbol.ClassType = 7;
    coilSymbol.Class = 7;
    coilSymbol.DrawPtr = 1;
    LADSYMBOL_PACKED switchSymbol = coilSymbol;
    setText(switchSymbol.SymbolName, "Switch");
    switchSymbol.ClassType = 2;
    switchSymbol.Class = 3;
    addRecord(b, coilSymbol);
    addRecord(b, switchSymbol);
    std::string marks(12, '\0');
    // One byte for each rung and column, row by row. Rung 2, column 3 lands at 1 * 4 + 2 = 6, the
    // switch's place.
    marks[(2 - 1) * 4 + (3 - 1)] = 1;
    b.addText(marks);
    // Layer stays 0, which matches the switch at (2, 0, 3). The range 1 to 1 after it gives group
    // 1 this single child.
    LADASSIGNMENT_PACKED child{};
    child.Rung = 2;
    child.Col = 3;
    child.ChildClass = 3;
    addRecord(b, child);
    addRecord(b, INDEXRANGE{1, 1});
    addRecord(b, COMMONPOINT_PACKED{3, 1, 1});
    addRecord(b, COMMONPOINT_PACKED{3, 1, 4});
    addRecord(b, INDEXRANGE{1, 2});
    for (int i = 0; i < 20; ++i) {
        PBASSIGNMENT_PACKED button{};
        setText(button.Caption, i == 0 ? "Start" : "");
        button.Count = i == 0 ? 1 : 0;
        addRecord(b, button);
    }
    addTextElement(b, "Pump");
    addTextElement(b, "W1");
    addTextElement(b, "T1");

    SYMBOLDRAWEDIT_PACKED note{};
    note.Type = 10;
    note.FontIndex = 1;
    note.TextIndex = 1;
    note.X1 = 100;
    note.Y1 = 120;
    note.X2 = 180;
    note.Y2 = 140;
    addRecord(b, note);
    // The reference sits between the text box and its texts, so a reader expecting it in an older
    // file would take text bytes for it.
    if (version >= 1.05f) {
        DRAWINGOBJECTGRIDREFERENCE ref{};
        ref.Rung[0] = 1;
        ref.Col[0] = 2;
        ref.XOffset[0] = 3;
        addRecord(b, ref);
    }
    addTextElement(b, "note");
    addTextElement(b, "Arial");

    b.addI16(300).addI16(200).addI16(10).addI16(20);
    SYMBOLDRAWEDIT_PACKED title{};
    title.Type = 10;
    title.TextIndex = 1;
    title.FontIndex = 1;
    addRecord(b, title);
    addTextElement(b, "Title");
    addTextElement(b, "Courier New");

    if (version >= 1.04f) {
        MULTICELLSYMBOL strip{};
        setText(strip.Name, "Strip");
        strip.ColStart = 3;
        strip.RungStart = 1;
        strip.Width = 1;
        strip.Items[0] = {1, 1};
        strip.SymbolId = 2;
        addRecord(b, strip);
        SYMBOLDRAWEDIT_PACKED line{};
        line.Type = 2;
        line.DisplayBits = 7;
        addRecord(b, line);
        MULTICELLSYMBOLOBJECTINFO info{};
        info.X1 = {5, 1, 2};
        info.FlowColored = 1;
        addRecord(b, info);
        addTextElement(b, "MC");
    }
    if (version >= 1.05f) {
        // The fields are class, rung, layer and column. The first member is the switch cell, whose
        // Assignment2Ptr of 1 names this group.
        addRecord(b, LADSWITCHGROUP{3, 2, 0, 3});
        addRecord(b, LADSWITCHGROUP{3, 3, 0, 1});
        addRecord(b, INDEXRANGE{1, 2});
    }
    if (version >= 1.06f) {
        // A silent channel still takes 372 zero bytes, so a channel's place in the sequence gives
        // its number.
        for (int channel = 1; channel <= 20; ++channel) {
            if (channel == 3) {
                b.addText(channelRecord(1, 80, "Effects.sel", 4, 0xAB));
            } else if (channel == 5) {
                b.addText(channelRecord(0, 50, "Effects.sel", 0, 0xCD));
            } else {
                b.addText(std::string(372, '\0'));
            }
        }
    }
    return b.str();
}

}  // namespace qv::test::diagram
