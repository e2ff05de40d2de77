#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/datagen/sounds/recipe.h"

namespace datagen {

// Typed reading of an element's parameters; a value of the wrong form throws
// with the element's line. Scalars may be written as fractions ("1/120").
class Params {
public:
    explicit Params(const Element& element) : element_(element) {}
    bool has(const std::string& key) const { return element_.params.count(key) != 0; }
    double number(const std::string& key, double fallback) const;
    std::string word(const std::string& key, const std::string& fallback) const;
    // "a,b,c"
    std::vector<double> list(const std::string& key) const;
    // "a/b"; both halves required.
    std::array<double, 2> pair(const std::string& key) const;
    // "a/b/c,d/e/f"
    std::vector<std::array<double, 3>> triples(const std::string& key) const;

private:
    [[noreturn]] void fail(const std::string& key, const std::string& what) const;
    const Element& element_;
};

}  // namespace datagen
