#pragma once

#include <string>

#include "app/core/context/global_data_file.h"

namespace qv::datagen {

// What a display layout preset states: the symbol geometry and the fonts of
// its three cell texts. The text boxes follow from them by fixed rules.
struct LayoutChoice {
    int32_t size = 31;
    int32_t horizLine = 10;
    int32_t vertLine = 10;
    int32_t centreOffset = 15;
    std::string descriptionFont = "Arial";
    float descriptionSize = 8.0f;
    std::string wireIdFont = "Small Fonts";
    float wireIdSize = 7.0f;
    std::string terminalIdFont = "Small Fonts";
    float terminalIdSize = 7.0f;
};

// The layout with its boxes placed: a two-line description above a
// horizontal symbol and beside a vertical one, short of the next column's
// vertical symbol; wire ids below the
// connecting lines of a horizontal cell and left of those of a vertical
// one; terminal ids above and to the right of them.
app::DisplayLayout BuildDisplayLayout(const LayoutChoice& choice);

}  // namespace qv::datagen
