#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/data/shipped_data.h"
#include "tests/engine/store/diagram_file_fixture.h"

// Every shipped example diagram through the engine alone, each load in an
// engine that holds nothing of another diagram (as the round-trip fuzz
// target loads them): loaded and saved, loaded again and saved again.

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shippedExamples() {
    std::vector<fs::path> examples;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(qv::test::shippedData("Examples"), error))
        if (entry.path().extension() == ".lad") examples.push_back(entry.path());
    std::sort(examples.begin(), examples.end());
    return examples;
}

// Where two files first differ; npos when they hold the same bytes.
size_t firstDifference(const std::string& a, const std::string& b) {
    const auto [at, other] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return at == a.end() && other == b.end() ? std::string::npos : static_cast<size_t>(at - a.begin());
}

class ExampleRoundTrip : public qv::test::diagram::DiagramFileTest {
protected:
    // A fresh engine loads `from` and saves it as `to` with the texts it
    // read; no message on the way.
    void loadAndSave(const fs::path& from, const std::string& to) {
        LIBMAIN(0, 1, 0);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder.path().c_str());
        qv::test::writeBytes(folder.file("in.lad"), qv::test::readBytes(from));
        const Loaded loaded = load("in.lad");
        ASSERT_EQ(loaded.error, 0) << from;
        ASSERT_EQ(loaded.result, 1.06f) << from;
        ASSERT_EQ(save(to, loaded.texts[0].c_str(), loaded.texts[1].c_str(), loaded.texts[2].c_str()), 0);
        EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
    }
};

// The program saved each example: saved again, with no change made, it keeps
// its bytes, and so does every save after it.
TEST_F(ExampleRoundTrip, EachSavedLoadedAndSavedAgainKeepsItsBytes) {
    const std::vector<fs::path> examples = shippedExamples();
    ASSERT_GE(examples.size(), 4u) << "no example diagrams in this build";
    for (const fs::path& example : examples) {
        SCOPED_TRACE(example.filename().string());
        loadAndSave(example, "first.lad");
        loadAndSave(folder.file("first.lad"), "second.lad");
        const std::string original = qv::test::readBytes(example);
        const std::string first = qv::test::readBytes(folder.file("first.lad"));
        const std::string second = qv::test::readBytes(folder.file("second.lad"));
        EXPECT_EQ(firstDifference(first, original), std::string::npos) << "the first save changed the example";
        EXPECT_EQ(firstDifference(second, first), std::string::npos) << "the second save changed the first";
    }
}

}  // namespace
