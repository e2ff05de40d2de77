/*
 * Checks by random trial that holding back the renumbering of group links does not change the
 * final result. build makes a diagram from a seeded generator, erase takes a cell's links apart
 * and then clears the cell, and links writes the lists, ranges and cell pointers out as text. The
 * test builds the same diagram twice, erases the same cells in the same order without and then
 * with the hold, and compares the two texts. The diagram lives in the engine, so the rounds run
 * one after another on the same state and build has to reset it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/rungcore.h"

// Many cells deleted under a hold must leave the links exactly as the same
// deletions one after another leave them without it: random diagrams of
// relays with contacts and switches assigned, common-point and switch
// groups, and a random set of their cells erased in a random order, each
// way from the same start.
namespace {

// With two layers this gives 9 * 11 * 2 = 198 cells.
constexpr int32_t kRungs = 9, kCols = 11;
// These are symbol numbers, not classes. kPlain is the highest and so also serves as the size of
// the symbol array.
constexpr int32_t kCommonPoint = 7, kRelay = 8, kContact = 9, kSwitch = 10, kPlain = 11;

struct Cell {
    int32_t rung, layer, col;
};

class HeldGroupLinks : public ::testing::Test {
protected:
    // Sets just the grid size; build sizes the cells and lists itself, because the single test
    // makes 600 diagrams, two for each of 300 seeds.
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{kRungs, kCols};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
    }

    // Every cell of the grid, in the pass order of the diagram.
    static std::vector<Cell> grid() {
        std::vector<Cell> cells;
        for (int32_t r = 1; r <= kRungs; ++r)
            for (int32_t c = 1; c <= kCols; ++c)
                for (int32_t l = 0; l <= 1; ++l) cells.push_back({r, l, c});
        return cells;
    }

    // A diagram whose lists are in order, as the program's dialogs make them.
    static void build(std::mt19937& random) {
        // The lists and their ranges are emptied along with the cells, or links from the round
        // before would carry over. An equal generator state gives equal draws and so the same
        // diagram, which means any new random() call here must not depend on anything outside the
        // generator.
        SIZELADINDEXARRAY(kRungs, kCols);
        SIZELADSYMBOLARRAY(kPlain);
        SETLADSYMBOLCLASS(kCommonPoint, CLASS_COMMON_POINT);
        SETLADSYMBOLCLASS(kRelay, CLASS_RELAY_STANDARD);
        SETLADSYMBOLCLASS(kContact, CLASS_CONTACT_NO);
        SETLADSYMBOLCLASS(kSwitch, CLASS_CONTACT_NO);
        // Contact and switch share a class, and the class type tells them apart.
        SETLADSYMBOLCLASSTYPE(kSwitch, CLASSTYPE_SWITCH);
        SETLADSYMBOLCLASS(kPlain, CLASS_CONTACT_NO);
        SIZELADASSIGNMENTARRAY(0);
        SIZELADASSIGNMENTPTRSARRAY(0);
        SIZECOMMONPOINTARRAY(0);
        SIZECOMMONPOINTPTRARRAY(0);
        SIZELADSWITCHGROUPARRAY(0);
        SIZELADSWITCHGROUPPTRSARRAY(0);

        std::vector<Cell> relays, children, points, switches;
        for (const Cell& cell : grid()) {
            // Of the ten values, 0-1 give a relay, 2-4 a contact, 5-6 a switch, 7 a common point
            // and 8 a plain contact that gets no links; 9 leaves the cell empty.
            const int32_t pick = static_cast<int32_t>(random() % 10);
            const int32_t symbol = pick < 2 ? kRelay : pick < 5 ? kContact : pick < 7 ? kSwitch : pick < 8 ? kCommonPoint : pick < 9 ? kPlain : 0;
            if (symbol == 0) continue;
            SETLADINDEXSYMBOLPTR(cell.rung, cell.layer, cell.col, symbol);
            if (symbol == kRelay) relays.push_back(cell);
            // A switch goes into two lists, so it can be a relay's child and a switch-group member
            // at once, with both pointers of its cell set.
            if (symbol == kContact || symbol == kSwitch) children.push_back(cell);
            if (symbol == kCommonPoint) points.push_back(cell);
            if (symbol == kSwitch) switches.push_back(cell);
        }
        std::shuffle(children.begin(), children.end(), random);
        // Shared by all relays and moved past each child used, so a child has at most one parent.
        // With 3 children left a draw of 4 gives 3, and with none left the relay stays without a
        // group.
        size_t next = 0;
        for (const Cell& relay : relays) {
            const size_t count = std::min<size_t>(random() % 5, children.size() - next);
            for (size_t k = 0; k < count; ++k, ++next) {
                LADASSIGNMENT child{};
                child.Rung = children[next].rung;
                child.Layer = children[next].layer;
                child.Col = children[next].col;
                child.ChildClass = CLASS_CONTACT_NO;
                // A running number that links prints beside the position, so a record that ends up
                // with another one's data is noticed.
                child.Mode = static_cast<int32_t>(next);
                ASSERT_EQ(k == 0 ? CREATEFIRSTASSIGNMENT(relay.rung, relay.layer, relay.col, &child)
                                 : APPENDASSIGNMENT(&child),
                          0);
            }
        }
        // Groups of two to four members, numbered in no order; the sorts
        // put them in order.
        const auto grouped = [&](std::vector<Cell>& members, auto set) {
            std::shuffle(members.begin(), members.end(), random);
            int32_t group = 0, left = 0, index = 0;
            for (const Cell& cell : members) {
                if (left == 0) {
                    // A group starts only while at least two members remain, so none ends up with
                    // one: with 2 left and a wanted size of 4 it gets 2. The one-in-four draw
                    // stops early and leaves ungrouped cells behind.
                    if (members.size() - static_cast<size_t>(index) < 2 || random() % 4 == 0) break;
                    ++group;
                    left = 2 + static_cast<int32_t>(random() % 3);
                }
                set(++index, cell, 40 - group);
                --left;
            }
            return index;
        };
        // The array is first sized for every point, because the members are written while the
        // argument of the resize is being worked out; the resize then cuts the list to those
        // placed.
        SIZECOMMONPOINTARRAY(static_cast<int32_t>(points.size()));
        RESIZECOMMONPOINTARRAY(grouped(points, [](int32_t i, const Cell& cell, int32_t group) {
            const COMMONPOINT point{cell.rung, cell.layer, cell.col};
            SETCOMMONPOINTSTRUCTURE(i, &point);
            SETLADINDEXASSIGNMENTPTR(cell.rung, cell.layer, cell.col, group);
        }));
        SORTCOMMONPOINTS();
        SIZELADSWITCHGROUPARRAY(static_cast<int32_t>(switches.size()));
        RESIZELADSWITCHGROUPARRAY(grouped(switches, [](int32_t i, const Cell& cell, int32_t group) {
            const LADSWITCHGROUP member{CLASS_CONTACT_NO, cell.rung, cell.layer, cell.col};
            SETLADSWITCHGROUPSTRUCTURE(i, &member);
            SETLADINDEXASSIGNMENT2PTR(cell.rung, cell.layer, cell.col, group);
        }));
        SORTSWITCHGROUP();
        SETGLBHIGHLIGHTGROUPTYPES(0, 1);
        // The number may name a group that does not exist. links prints it too, so the effect of
        // the deletions on the highlighted group is compared as well.
        SETGLBHIGHLIGHTGROUPPTR(0, 1 + static_cast<int32_t>(random() % 8));
    }

    // The links a cell's erasure takes apart, as the program erases a cell.
    static void erase(const Cell& at) {
        // The sign and the symbol choose the call: negative is a child, positive on a common point
        // is a group member, and positive elsewhere is a parent. A cell whose group was dissolved
        // by an earlier deletion has 0 and skips this step.
        const int32_t pointer = GETLADINDEXASSIGNMENTPTR(at.rung, at.layer, at.col);
        const int32_t symbol = GETLADINDEXSYMBOLPTR(at.rung, at.layer, at.col);
        if (pointer < 0)
            REMOVEASSIGNMENTCHILD(at.rung, at.layer, at.col);
        else if (pointer > 0 && symbol == kCommonPoint)
            DELETECOMMONPOINTGROUPMEMBER(at.rung, at.layer, at.col);
        else if (pointer > 0)
            DETACHASSIGNMENTGROUP(at.rung, at.layer, at.col, nullptr, 0);
        // Not part of the chain above, since a switch that is a relay's child can be in a switch
        // group too, and both links must go.
        if (symbol == kSwitch && GETLADINDEXASSIGNMENT2PTR(at.rung, at.layer, at.col) > 0)
            DELETESWITCHGROUPMEMBER(at.rung, at.layer, at.col);
        // Comes last, because the checks above read the pointers of the cell that this clears.
        ERASECELLSTRUCTURE(at.rung, at.layer, at.col);
    }

    // Every list, range and cell pointer, as text to compare and show.
    static std::string links() {
        // Everything is printed in index order with nothing sorted, so lists with the same members
        // in another order count as different.
        std::ostringstream out;
        out << "assignments";
        for (int32_t i = 1; i <= GETUBLADASSIGNMENT(); ++i) {
            LADASSIGNMENT record{};
            GETLADASSIGNMENTSTRUCTURE(i, &record);
            out << ' ' << record.Rung << '.' << record.Layer << '.' << record.Col << '/' << record.Mode;
        }
        out << "\nranges";
        for (int32_t g = 1; g <= GETUBLADASSIGNMENTPTRS(); ++g)
            out << ' ' << GETLADASSIGNMENTPTRSSTART(g) << '-' << GETLADASSIGNMENTPTRSEND(g);
        out << "\ncommon points";
        for (int32_t i = 1; i <= GETUBCOMMONPOINTS(); ++i) {
            COMMONPOINT point{};
            GETCOMMONPOINTSTRUCTURE(i, &point);
            out << ' ' << point.Rung << '.' << point.Layer << '.' << point.Col;
        }
        out << "\nranges";
        for (int32_t g = 1; g <= GETUBCOMMONPOINTPTR(); ++g)
            out << ' ' << GETCOMMONPOINTPTRSTART(g) << '-' << GETCOMMONPOINTPTREND(g);
        out << "\nswitches";
        for (int32_t i = 1; i <= GETUBSWITCHGROUP(); ++i) {
            LADSWITCHGROUP member{};
            GETLADSWITCHGROUPSTRUCTURE(i, &member);
            out << ' ' << member.Rung << '.' << member.Layer << '.' << member.Col;
        }
        out << "\nranges";
        for (int32_t g = 1; g <= GETUBSWITCHGROUPPTRS(); ++g) {
            LADSWITCHGROUPPTRS range{};
            GETLADSWITCHPTRSSTRUCTURE(g, &range);
            out << ' ' << range.Start << '-' << range.End;
        }
        out << "\ncells";
        for (const Cell& cell : grid()) {
            const int32_t first = GETLADINDEXASSIGNMENTPTR(cell.rung, cell.layer, cell.col);
            const int32_t second = GETLADINDEXASSIGNMENT2PTR(cell.rung, cell.layer, cell.col);
            // A cell missing from the text has both pointers 0.
            if (first != 0 || second != 0)
                out << ' ' << cell.rung << '.' << cell.layer << '.' << cell.col << '=' << first << '/' << second;
        }
        out << "\nhighlighted group " << GETGLBHIGHLIGHTGROUPPTR(0);
        return out.str();
    }
};

TEST_F(HeldGroupLinks, ManyCellsErasedUnderAHoldLeaveTheLinksAsOneAfterAnother) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::vector<Cell> erased = grid();
        std::shuffle(erased.begin(), erased.end(), random);
        // Keeps 0 to 197 of the 198 cells, so a round may erase nothing and at least one cell is
        // left alone.
        erased.resize(random() % erased.size());
        // Half the rounds erase the cells of a block in the pass order, as a
        // highlighted block is deleted.
        if (seed % 2 == 0) {
            std::sort(erased.begin(), erased.end(), [](const Cell& a, const Cell& b) {
                return std::tie(a.rung, a.col, a.layer) < std::tie(b.rung, b.col, b.layer);
            });
        }

        // Separate from the generator that chose the cells, so the second build can start from the
        // same seed and repeat the diagram whatever was drawn before.
        std::mt19937 diagram(seed * 7919);
        build(diagram);
        // A failed ASSERT inside build returns from build alone, so the test has to stop itself
        // here.
        ASSERT_FALSE(HasFatalFailure());
        const std::string before = links();
        for (const Cell& cell : erased) erase(cell);
        const std::string oneAfterAnother = links();

        std::mt19937 same(seed * 7919);
        build(same);
        // Unless both ways start from the same links, the comparison at the end proves nothing.
        ASSERT_EQ(links(), before);
        HOLDGROUPLINKRENUMBERING();
        for (const Cell& cell : erased) erase(cell);
        // The links are compared after the release, the point at which they have to match; nothing
        // is checked about their state during the hold.
        RELEASEGROUPLINKRENUMBERING();
        ASSERT_EQ(links(), oneAfterAnother) << "from\n" << before;
    }
}

}  // namespace
