#include "tools/datagen/sounds/recipe.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(SoundRecipe, ReadsRecordsSoundsAndElements) {
    const datagen::LibraryRecipe recipe = datagen::parseRecipe(R"(
# a comment
record "Relay" classes "7,8,9" description "two clicks" peak 0.5
sound once rate 22050 length 0.1
  impact at 0 modes 2000/0.004/1.0 noise 0.5   # trailing comment
sound loop rate 11025 length 0.5
  tone hz 120 harmonics 1,0.5
  noise color pink level 0.1
record "Breaker" classes "-1"
sound once rate 22050 length 0.2
  speed from 0 to 1
)");
    ASSERT_EQ(recipe.records.size(), 2u);
    const datagen::RecordRecipe& relay = recipe.records[0];
    EXPECT_EQ(relay.name, "Relay");
    EXPECT_EQ(relay.classes, "7,8,9");
    EXPECT_EQ(relay.description, "two clicks");
    EXPECT_DOUBLE_EQ(relay.peak, 0.5);
    ASSERT_EQ(relay.sounds.size(), 2u);
    EXPECT_FALSE(relay.sounds[0].loops);
    EXPECT_EQ(relay.sounds[0].rate, 22050);
    EXPECT_DOUBLE_EQ(relay.sounds[0].seconds, 0.1);
    ASSERT_EQ(relay.sounds[0].elements.size(), 1u);
    EXPECT_EQ(relay.sounds[0].elements[0].kind, "impact");
    EXPECT_EQ(relay.sounds[0].elements[0].params.at("modes"), "2000/0.004/1.0");
    EXPECT_TRUE(relay.sounds[1].loops);
    EXPECT_EQ(relay.sounds[1].elements.size(), 2u);
    EXPECT_DOUBLE_EQ(recipe.records[1].peak, 0.9);
}

struct BadRecipe {
    const char* what;
    const char* text;
    const char* line;
};

void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.what; }

class RefusedRecipe : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RefusedRecipe, NamesTheLine) {
    try {
        datagen::parseRecipe(GetParam().text);
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().line), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRecipe,
    ::testing::Values(
        BadRecipe{"nothing", "# only a comment\n", "no records"},
        BadRecipe{"sound first", "sound once rate 22050 length 0.1\n", "line 1"},
        BadRecipe{"element first", "record \"A\" classes \"2\"\ntone hz 1\n", "line 2"},
        BadRecipe{"no classes", "record \"A\"\n", "line 1"},
        BadRecipe{"unknown element",
                  "record \"A\" classes \"2\"\nsound once rate 22050 length 0.1\nwhistle hz 1\n",
                  "line 3"},
        BadRecipe{"unknown parameter",
                  "record \"A\" classes \"2\"\nsound once rate 22050 length 0.1\ntone pitch 1\n",
                  "line 3"},
        BadRecipe{"missing value",
                  "record \"A\" classes \"2\"\nsound once rate 22050 length 0.1\ntone hz\n",
                  "line 3"},
        BadRecipe{"repeated parameter",
                  "record \"A\" classes \"2\"\nsound once rate 22050 length 0.1\ntone hz 1 hz 2\n",
                  "line 3"},
        BadRecipe{"bad kind", "record \"A\" classes \"2\"\nsound twice rate 22050 length 0.1\n",
                  "line 2"},
        BadRecipe{"rate too low", "record \"A\" classes \"2\"\nsound once rate 100 length 0.1\n",
                  "line 2"},
        BadRecipe{"length zero", "record \"A\" classes \"2\"\nsound once rate 22050 length 0\n",
                  "line 2"},
        BadRecipe{"open quote", "record \"A classes \"2\"\n", "line 1"},
        BadRecipe{"loop into", "record \"A\" classes \"18\"\nsound loop rate 8000 length 1 into 1\n",
                  "line 2"},
        BadRecipe{"into no sound",
                  "record \"A\" classes \"18\"\nsound once rate 8000 length 1 into 8\n", "line 2"},
        BadRecipe{"fade-in too long",
                  "record \"A\" classes \"18\"\nsound once rate 8000 length 1 fadein 0.6\n",
                  "line 2"},
        BadRecipe{"unknown sound word",
                  "record \"A\" classes \"18\"\nsound once rate 8000 length 1 after 2\n",
                  "line 2"}));

TEST(SoundRecipe, ReadsWhatASoundLeadsIntoAndItsFadeIn) {
    const auto recipe = datagen::parseRecipe(
        "record \"M\" classes \"18\"\nsound once rate 8000 length 0.5 into 2 fadein 0.005\n"
        "sound loop rate 8000 length 1\n");
    EXPECT_EQ(recipe.records[0].sounds[0].into, 2);
    EXPECT_DOUBLE_EQ(recipe.records[0].sounds[0].fadeIn, 0.005);
    EXPECT_EQ(recipe.records[0].sounds[1].into, 0);
}

}  // namespace
