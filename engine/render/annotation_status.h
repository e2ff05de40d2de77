#pragma once

namespace rungcore::render {

// Sets Status 0 in every used cell that holds a rung-number symbol
// (rungNumbers) or a contact-location symbol.
void clearAnnotationStatus(bool rungNumbers);

}  // namespace rungcore::render
