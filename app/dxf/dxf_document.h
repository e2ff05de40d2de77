#pragma once

// The whole file around the collected entities: the header with the real
// extents, the tables of line types, text styles, layers and views, the
// entities and the end mark.

#include <string>

#include "app/dxf/dxf_writer.h"

namespace qv::app {

std::string DxfDocument(const DxfWriter& entities);

}  // namespace qv::app
