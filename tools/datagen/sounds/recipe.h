#pragma once

#include <map>
#include <string>
#include <vector>

namespace datagen {

// A sound library described in text (see data/sounds/*.txt): records, each
// with its sounds, each sound a sum of elements with named parameters.
struct Element {
    std::string kind;  // impact, tone, noise, speed, reverb
    std::map<std::string, std::string> params;
    int line = 0;
};

struct SoundRecipe {
    bool loops = false;
    int rate = 22050;
    double seconds = 0.0;
    std::vector<Element> elements;
    int line = 0;
    // A sound that plays once and leads into a loop of its record (a motor's
    // start into its run): the number of that loop, 0 for none.
    int into = 0;
    // Seconds of fade-in, for a sound that takes over from a running one.
    double fadeIn = 0.0;
};

struct RecordRecipe {
    std::string name;
    std::string classes;
    std::string description;
    double peak = 0.9;  // the loudest sample of the record, full scale = 1
    std::vector<SoundRecipe> sounds;
    int line = 0;
};

struct LibraryRecipe {
    std::vector<RecordRecipe> records;
};

// Parses the text; throws std::runtime_error naming the line on any error
// (unknown words, missing values, parameters an element does not take).
LibraryRecipe parseRecipe(const std::string& text);

}  // namespace datagen
