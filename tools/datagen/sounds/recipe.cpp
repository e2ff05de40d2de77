/*
 * Turns the text of a sound library into nested records, sounds and elements, one line at a time.
 * The first word of a line decides whether it opens a record, adds a sound to the newest record or
 * adds an element to the newest sound, so the order of the lines alone makes the nesting. For
 * elements only the kind and the parameter names are checked; their values stay text for Params to
 * read later. The first error throws, so a caller gets a whole library or none.
 */
#include "tools/datagen/sounds/recipe.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

namespace datagen {

namespace {

[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// Words of a line; "quoted text" is one word; '#' starts a comment.
std::vector<std::string> words(const std::string& line, int number) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // A '#' also ends a word it touches, because the unquoted branch stops there too;
            // between quotes it is ordinary text.
            break;
        } else if (c == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) fail(number, "unterminated quote");
            // The quotes are dropped but an empty pair still yields a word, which keeps the name
            // and value counts right.
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

double number(const std::string& text, int line) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so end must have moved and must stand at
    // the end of the text: "12x" and "1/120" are both refused.
    if (end == text.c_str() || *end != '\0') fail(line, "not a number: " + text);
    return value;
}

// The outer keys double as the list of known element kinds. A new kind or parameter has to be
// entered here before parseElement lets it through.
const std::map<std::string, std::set<std::string>>& elementKeys() {
    static const std::map<std::string, std::set<std::string>> keys = {
        {"impact",
         {"at", "repeat", "jitter", "count", "level", "modes", "noise", "noisedecay", "noiselp",
          "noisehp", "vary", "until"}},
        {"tone",
         {"hz", "to", "curve", "start", "stop", "attack", "release", "decay", "level", "wave",
          "harmonics", "vibrato", "tremolo", "lowpass", "highpass", "peak", "follow", "power"}},
        {"noise",
         {"level", "color", "lowpass", "highpass", "band", "peak", "start", "stop", "attack",
          "release", "decay", "follow", "power", "tremolo", "gate"}},
        {"speed", {"from", "to", "start", "stop", "curve"}},
        {"reverb", {"mix", "size"}},
    };
    return keys;
}

Element parseElement(const std::vector<std::string>& w, int line) {
    const auto known = elementKeys().find(w[0]);
    if (known == elementKeys().end()) fail(line, "unknown word: " + w[0]);
    Element element{w[0], {}, line};
    // The kind plus pairs of name and value is an odd count: "reverb mix 0.2" has 3 words. Past
    // this check w[i + 1] exists in every round of the loop.
    if (w.size() % 2 != 1) fail(line, "every parameter needs a value");
    for (std::size_t i = 1; i < w.size(); i += 2) {
        if (!known->second.count(w[i])) fail(line, w[0] + " takes no parameter " + w[i]);
        // emplace leaves an existing key alone and returns false, which is how a repeated
        // parameter is noticed.
        if (!element.params.emplace(w[i], w[i + 1]).second) fail(line, "repeated " + w[i]);
    }
    return element;
}

}  // namespace

LibraryRecipe parseRecipe(const std::string& text) {
    LibraryRecipe library;
    std::istringstream in(text);
    std::string line;
    int number_ = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the numbers in messages match the text file.
        ++number_;
        const std::vector<std::string> w = words(line, number_);
        if (w.empty()) continue;
        if (w[0] == "record") {
            if (w.size() < 2) fail(number_, "record needs a name");
            RecordRecipe record;
            record.name = w[1];
            record.line = number_;
            // The loop stops short of a last name without a value; the count check after it
            // reports that one.
            for (std::size_t i = 2; i + 1 < w.size(); i += 2) {
                if (w[i] == "classes")
                    record.classes = w[i + 1];
                else if (w[i] == "description")
                    record.description = w[i + 1];
                else if (w[i] == "peak")
                    record.peak = number(w[i + 1], number_);
                else
                    fail(number_, "record takes no " + w[i]);
            }
            if (w.size() % 2 != 0) fail(number_, "every record word needs a value");
            if (record.classes.empty()) fail(number_, "record needs classes");
            library.records.push_back(record);
        } else if (w[0] == "sound") {
            if (library.records.empty()) fail(number_, "sound before any record");
            // The size is tested first, so w[2] and w[4] exist when they are compared. Six fixed
            // words plus pairs stay even.
            if (w.size() < 6 || w.size() % 2 != 0 || w[2] != "rate" || w[4] != "length") {
                fail(number_,
                     "expected: sound once|loop rate <hz> length <seconds> [into <n>] "
                     "[fadein <seconds>]");
            }
            SoundRecipe sound;
            if (w[1] != "once" && w[1] != "loop") fail(number_, "sound is once or loop");
            sound.loops = w[1] == "loop";
            sound.rate = static_cast<int>(number(w[3], number_));
            sound.seconds = number(w[5], number_);
            sound.line = number_;
            if (sound.rate < 8000 || sound.rate > 48000) fail(number_, "rate out of range");
            if (sound.seconds <= 0.0 || sound.seconds > 10.0) fail(number_, "length out of range");
            for (std::size_t i = 6; i + 1 < w.size(); i += 2) {
                const double value = number(w[i + 1], number_);
                if (w[i] == "into") {
                    if (sound.loops) fail(number_, "a loop leads into nothing");
                    if (value < 1 || value > 7 || value != std::floor(value))
                        fail(number_, "into names a sound 1..7");
                    sound.into = static_cast<int>(value);
                } else if (w[i] == "fadein") {
                    // The limit is half the length, already checked above: a sound of 1.5 seconds
                    // takes a fade-in of up to 0.75.
                    if (value < 0 || value > sound.seconds / 2) fail(number_, "fadein out of range");
                    sound.fadeIn = value;
                } else {
                    fail(number_, "sound takes no " + w[i]);
                }
            }
            library.records.back().sounds.push_back(sound);
        } else {
            // A new record has no sounds yet, so an element right after it is refused and cannot
            // slip into the record before.
            if (library.records.empty() || library.records.back().sounds.empty()) {
                fail(number_, w[0] + " before any sound");
            }
            library.records.back().sounds.back().elements.push_back(parseElement(w, number_));
        }
    }
    if (library.records.empty()) throw std::runtime_error("no records");
    return library;
}

}  // namespace datagen
