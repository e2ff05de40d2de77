#pragma once

// Standard symbols drawn step by step as the shipped library draws them
// (data/symbols/standard), frame by frame, on the 31 x 31 grid in the
// standard colours, and loaded as a symbol's frames. Header only and free
// of the test framework, so the benchmarks draw the same symbols.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/rungcore.h"
#include "tests/engine/render/standard_colours.h"

namespace simtest::drawings {

using Frame = std::vector<SYMBOLDRAW>;

// Standard colours by their numbers.
constexpr int32_t kBlack = 0, kDarkGray = 8, kLightGreen = 10, kLightRed = 12, kYellow = 14,
                  kWhite = 15;

// Pen and fill as the library stores them: black, and white unless given.
inline SYMBOLDRAW shape(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t pen = kBlack, int32_t fill = kWhite) {
    SYMBOLDRAW s{};
    s.Type = type;
    s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
    s.Color1 = qv::test::colours::kStandard[pen];
    s.Color2 = qv::test::colours::kStandard[fill];
    return s;
}
inline SYMBOLDRAW line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen = kBlack) {
    return shape(2, x1, y1, x2, y2, pen);
}
inline SYMBOLDRAW rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return shape(3, x1, y1, x2, y2); }
inline SYMBOLDRAW ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return shape(5, x1, y1, x2, y2);
}
inline SYMBOLDRAW fillEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill) {
    return shape(6, x1, y1, x2, y2, kBlack, fill);
}
// Up to four letters in the box, of the point size.
inline SYMBOLDRAW text(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t size,
                       const std::string& letters) {
    SYMBOLDRAW s = shape(10, x1, y1, x2, y2);
    s.Y3 = size;
    s.Color2 = 0;
    std::memcpy(&s.Color2, letters.data(), std::min<size_t>(letters.size(), 4));
    return s;
}

// A device drawn as a disc between two leads: empty at rest, filled with
// `fill` in the following frames, its letters over it.
inline std::vector<Frame> discDevice(const std::string& letters, const std::vector<int32_t>& fills) {
    std::vector<Frame> frames{{line(0, 15, 8, 15), line(22, 15, 30, 15), ellipse(8, 8, 22, 22),
                               text(9, 11, 21, 19, 7, letters)}};
    for (const int32_t fill : fills)
        frames.push_back({line(0, 15, 8, 15), line(22, 15, 30, 15), fillEllipse(8, 8, 22, 22, fill),
                          text(9, 11, 21, 19, 7, letters)});
    return frames;
}

inline std::vector<Frame> controlRelay() { return discDevice("CR", {kYellow, kLightRed}); }
inline std::vector<Frame> motor() { return discDevice("M", {kLightGreen}); }

inline std::vector<Frame> redPilotLight() {
    const Frame leads{line(0, 15, 8, 15), line(22, 15, 30, 15)};
    Frame off = leads, lit = leads;
    off.insert(off.end(), {ellipse(8, 8, 22, 22), text(9, 11, 21, 19, 7, "R"), line(15, 3, 15, 6),
                           line(6, 6, 8, 8), line(24, 6, 22, 8)});
    lit.insert(lit.end(), {fillEllipse(8, 8, 22, 22, kLightRed), text(9, 11, 21, 19, 7, "R"),
                           line(15, 3, 15, 6, kLightRed), line(6, 6, 8, 8, kLightRed),
                           line(24, 6, 22, 8, kLightRed)});
    return {off, lit};
}

inline std::vector<Frame> noContact() {
    const Frame open{line(0, 15, 10, 15), line(20, 15, 30, 15), line(10, 7, 10, 23),
                     line(20, 7, 20, 23)};
    Frame closed = open;
    closed.push_back(line(10, 15, 20, 15));
    return {open, closed};
}

inline std::vector<Frame> ncPushbutton() {
    const auto frame = [](int32_t down) {
        return Frame{line(0, 15, 7, 15),
                     ellipse(7, 13, 11, 17),
                     ellipse(19, 13, 23, 17),
                     line(23, 15, 30, 15),
                     rect(11, 1 + down, 19, 3 + down),
                     line(15, 4 + down, 15, 18 + down),
                     line(5, 18 + down, 25, 18 + down)};
    };
    return {frame(0), frame(3)};
}

// Two blades, each joined to its leads through dots: straight at rest,
// crossed when operated.
inline std::vector<Frame> fourWaySwitch() {
    const Frame leads{line(0, 0, 6, 0),
                      line(24, 0, 30, 0),
                      line(0, 15, 6, 15),
                      line(24, 15, 30, 15),
                      fillEllipse(5, -1, 7, 1, kBlack),
                      fillEllipse(23, -1, 25, 1, kBlack),
                      fillEllipse(5, 14, 7, 16, kBlack),
                      fillEllipse(23, 14, 25, 16, kBlack),
                      line(0, 30, 30, 30, kDarkGray)};
    Frame straight = leads, crossed = leads;
    straight.insert(straight.end(), {line(8, 0, 22, 0), line(8, 15, 22, 15)});
    crossed.insert(crossed.end(), {line(8, 1, 22, 14), line(8, 14, 22, 1)});
    return {straight, crossed};
}

inline std::vector<Frame> fuse() { return {{line(0, 15, 30, 15), rect(7, 11, 23, 19)}}; }

inline std::vector<Frame> generalDevice() {
    return {{line(0, 15, 6, 15), rect(6, 8, 24, 22), line(24, 15, 30, 15)}};
}

// The blade turns on a pivot dot at the end of the left lead.
inline std::vector<Frame> noToggleSwitch() {
    const Frame leads{line(0, 15, 8, 15), fillEllipse(7, 14, 9, 16, kBlack), line(22, 12, 22, 18),
                      line(22, 15, 30, 15)};
    Frame open = leads, closed = leads;
    open.push_back(line(8, 15, 20, 8));
    closed.push_back(line(8, 15, 21, 14));
    return {open, closed};
}

inline std::vector<Frame> commonPoint() {
    return {{line(0, 15, 30, 15), fillEllipse(12, 12, 18, 18, kBlack), text(9, 1, 21, 9, 6, "CP")}};
}

inline std::vector<Frame> threeWireSplice() {
    return {{line(0, 0, 10, 15), line(0, 15, 10, 15), line(0, 30, 10, 15),
             fillEllipse(8, 13, 12, 17, kBlack)}};
}

// Gives symbol n the frames (frame f in draw range DrawPtr + 2f), their
// steps appended to the draw array.
inline void loadFrames(int32_t n, const std::vector<Frame>& frames) {
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(n, &symbol);
    // After the slots in use.
    symbol.DrawPtr = std::max(GETUBLADDRAWPTRS() + 1, 1);
    SETLADSYMBOLSTRUCTURE(n, &symbol);
    RESIZELADDRAWPTRSARRAY(symbol.DrawPtr + 2 * static_cast<int32_t>(frames.size()) - 1);
    for (size_t f = 0; f < frames.size(); ++f) {
        const Frame& steps = frames[f];
        const int32_t first = GETUBLADDRAW() + 1;
        const int32_t last = first + static_cast<int32_t>(steps.size()) - 1;
        RESIZELADDRAWARRAY(last);
        for (size_t i = 0; i < steps.size(); ++i)
            SETLADDRAWSTRUCTURE(first + static_cast<int32_t>(i), &steps[i]);
        const LADDRAWPTRS range{static_cast<int16_t>(first), static_cast<int16_t>(last)};
        SETLADDRAWPTRSSTRUCTURE(symbol.DrawPtr + 2 * static_cast<int32_t>(f), &range);
    }
}

}  // namespace simtest::drawings
