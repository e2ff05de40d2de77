#pragma once

#include <cstring>

#include "tests/engine/render/render_fixture.h"

namespace qv::test {

// A small diagram with every kind of content the passes draw: symbols,
// plain, dashed and shortened lines, a rung number, crossings with a dot and
// a jog, a transformer, a description, wire and terminal ids. Scheme 1
// differs from scheme 0 so that a print tells its colours apart.
class AnnotatedDiagram : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SETGLBDISPLAYGRIDLAYER(1);
        // Scheme 1 tells the print from the screen.
        SCHEMEINFO print{};
        for (int32_t k = 0; k < 16; ++k) print.Slot[13 + k] = colours::palette(k);
        print.Slot[29] = colours::kBackground;
        print.Slot[45] = 0x0000A0;
        print.Slot[48] = 0x909090;
        SETDLLSCHEMEINFO(1, &print);
        loadSymbol(8, 10, 24, {step(3, 5, 5, 25, 25, colours::kStandard[12]), step(2, 10, 15, 20, 15, colours::kStandard[12])});
        loadSymbol(9, 12, 25, {});
        loadSymbol(10, 16, 40, {step(8, 2, 3, 10, 27), step(8, 20, 3, 28, 27), step(2, 15, 0, 15, 30)});
    }

    // Cells, settings and texts of the diagram, windows not included.
    void buildDiagram() {
        // Rung 1: a rung number, contacts, a dashed and a shortened line.
        placeCell(1, 1, 1, 9, 1, 1);
        SETLADINDEXPROPERTY2(1, 1, 1, 7.0f);
        placeCell(1, 1, 2, 8);
        placeCell(1, 1, 3, -1);
        SETLADINDEXPROPERTY1(1, 1, 3, 0.0f);
        LADINDEX cell{};
        GETLADINDEX(1, 1, 3, &cell);
        cell.DashedLines = 0x30;
        SETLADINDEX(1, 1, 3, &cell);
        placeCell(1, 1, 4, 8, 1, 9);
        // A crossing with a dot and one with a jog.
        for (int32_t col : {2, 4}) {
            placeCell(2, 1, col, -1);
            placeCell(2, 1, col + 1, -1);
            placeCell(2, 0, col + 1, -1);
            placeCell(3, 0, col + 1, -1);
        }
        SETXOVERCONNECTION(1);
        SETXOVERNOCONNECTION(0);
        SETXOVERSELECTIONS();
        SETLADXOVER(2, 4, 1);
        // A transformer over rungs 4..6 of column 2.
        XFMR t{};
        t.Rung = 5;
        t.Layer = 1;
        t.Col = 2;
        t.Style = 5;
        t.PrimaryWindingType = 2;
        t.Enabled = 1;
        const char* labels[7] = {"H1", "H2", "H3", "H4", "X1", "X2", "X3"};
        for (int i = 0; i < 7; ++i) std::memcpy(t.Label[i], labels[i], 2);
        SIZEXFMRARRAY(1);
        SETXFMRSTRUCTURE(1, &t);
        placeCell(4, 1, 2, -4, 0, 0);
        placeCell(5, 1, 2, 10, 0, 0);
        placeCell(6, 1, 2, -4, 0, 0);
        // Texts: a description, wire and terminal ids.
        SIZEFONTTABLEARRAY(1);
        SETFONTNAME(1, "Arial");
        FONTOPTIONS f{};
        f.FontIndex = 1;
        f.FontSize = 7.0f;
        f.FontColor = 4;
        f.CharHeight = 11;
        for (int i = 0; i < 4; ++i) {
            f.BoxLCofs[i] = -8;
            f.BoxURofs[i] = 32;
            f.BoxWidth[i] = 48;
            f.BoxHeight[i] = 24;
        }
        SETDLLDESCRIPTIONZOOM100STRUCTURE(&f);
        SETDLLDESCRIPTIONSTRUCTURE(0, &f);
        for (int i = 0; i < 4; ++i) {
            f.BoxLCofs[i] = i % 2 == 0 ? -16 : 26;
            f.BoxURofs[i] = -14;
            f.BoxWidth[i] = 22;
            f.BoxHeight[i] = 13;
        }
        SETDLLWIREIDZOOM100STRUCTURE(&f);
        SETDLLWIREIDSTRUCTURE(0, &f);
        for (int i = 0; i < 4; ++i) f.BoxURofs[i] = 18;
        f.FontColor = 2;
        SETDLLTERMINALIDZOOM100STRUCTURE(&f);
        SETDLLTERMINALIDSTRUCTURE(0, &f);
        SETSCREENZOOMVALUE(0, 1.0f);
        SIZEDESCRIPTIONTEXTARRAY(1);
        SETDESCRIPTIONTEXT(1, "Main motor starter");
        SETLADINDEXDESCRIPTIONPTR(1, 1, 2, 1);
        SIZEWIREIDTEXTARRAY(1);
        SETWIREIDTEXT(1, "W12");
        SETLADINDEXRBWIREPTR(1, 1, 2, 1);
        SIZETERMINALIDTEXTARRAY(1);
        SETTERMINALIDTEXT(1, "T3");
        SETLADINDEXLTTERMINALPTR(1, 1, 4, 1);
        // Cells without a text have no box either.
        for (int32_t r = 1; r <= 7; ++r)
            for (int32_t c = 1; c <= 6; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    LADINDEX texts{};
                    GETLADINDEX(r, l, c, &texts);
                    for (int32_t* pointer : {&texts.DescriptionPtr, &texts.LtWirePtr, &texts.RbWirePtr,
                                             &texts.LtTerminalPtr, &texts.RbTerminalPtr})
                        if (*pointer == 0) *pointer = -1;
                    SETLADINDEX(r, l, c, &texts);
                }
        SETRUNGUSAGEARRAY(0, 0);
    }
};

}  // namespace qv::test
