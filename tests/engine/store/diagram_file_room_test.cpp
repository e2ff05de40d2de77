// Whether the diagram with what an edit would bring could still be written
// as a file: judged from the counts the diagram has by the save's own
// limits, in the save's words, only for what the edit adds to.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "tests/engine/store/diagram_file_fixture.h"

namespace {

using qv::test::diagram::DiagramFileTest;

class DiagramFileRoom : public DiagramFileTest {
protected:
    // 0 or the error, and what stands past the file's fields.
    std::pair<int32_t, std::string> room(const DIAGRAMFILEGROWTH& growth) {
        std::string past(128, '\0');
        const int32_t error = DIAGRAMFILEROOMFOR(&growth, past.data(), static_cast<int32_t>(past.size()));
        past.resize(past.find('\0'));
        return {error, past};
    }
    // Why a save of the diagram as it stands is refused, in its words.
    std::string saveProblem() {
        const int32_t held = HOLDDIAGRAMFILEBYTES("", "", "");
        std::string problem(256, '\0');
        HELDDIAGRAMFILEPROBLEM(held, problem.data(), static_cast<int32_t>(problem.size()));
        RELEASEDIAGRAMFILEBYTES(held);
        problem.resize(problem.find('\0'));
        return problem;
    }
};

TEST_F(DiagramFileRoom, AGrowthPastACountIsToldInTheSavesWordsAndOnlyWhereItAdds) {
    const struct {
        const char* what;
        std::function<void()> holds;  // the diagram at the limit
        std::function<void(DIAGRAMFILEGROWTH&, int32_t)> grow;
        std::string past;
    } cases[] = {
        {"descriptions", [] { SIZEDESCRIPTIONTEXTARRAY(32767); },
         [](DIAGRAMFILEGROWTH& g, int32_t n) { g.Counts[FILECOUNT_DESCRIPTION_TEXTS] = n; },
         "more than 32767 descriptions"},
        {"multi-cell symbols", [] { SIZEMULTICELLSYMBOLARRAY(32767); },
         [](DIAGRAMFILEGROWTH& g, int32_t n) { g.Counts[FILECOUNT_MULTICELL_SYMBOLS] = n; },
         "more than 32767 multi-cell symbols"},
        {"cells",
         [] {
             newDiagram(200, 82);
             int32_t filled = 0;
             for (int32_t r = 1; r <= 200 && filled < 32767; ++r)
                 for (int32_t c = 1; c <= 82 && filled < 32767; ++c)
                     for (int32_t l = 0; l <= 1 && filled < 32767; ++l, ++filled) SETLADINDEXLTLINE(r, l, c, 1);
         },
         [](DIAGRAMFILEGROWTH& g, int32_t n) { g.Cells = n; }, "more than 32767 cells"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        newDiagram(4, 3);
        c.holds();
        DIAGRAMFILEGROWTH growth{};
        EXPECT_EQ(room(growth), std::make_pair(0, std::string())) << "nothing added";
        growth.Counts[FILECOUNT_WIRE_ID_TEXTS] = 5;
        EXPECT_EQ(room(growth), std::make_pair(0, std::string())) << "what is at its limit is not added to";
        c.grow(growth, 1);
        EXPECT_EQ(room(growth), std::make_pair(6, c.past));
    }
    // A save of a diagram past the limit is refused in the same words.
    newDiagram(4, 3);
    SIZEDESCRIPTIONTEXTARRAY(32768);
    EXPECT_EQ(saveProblem(), "The diagram holds more than 32767 descriptions, which a diagram file cannot store.");

    DIAGRAMFILEGROWTH text{};
    text.LongestText = 32767;
    EXPECT_EQ(room(text), std::make_pair(0, std::string()));
    text.LongestText = 32768;
    EXPECT_EQ(room(text), std::make_pair(6, std::string("a text longer than 32767 characters")));
}

}  // namespace
