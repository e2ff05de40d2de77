#pragma once

// The whole file around the collected entities: the header with the real
// extents, the tables of line types, text styles, layers and views, the
// entities and the end mark.

#include <string>

#include "app/dxf/dxf_writer.h"

namespace qv::app {

std::string DxfDocument(const DxfWriter& entities);
// The same file in its three parts: what comes before the entities (it
// needs their extents), and what comes after them.
std::string DxfDocumentHead(const DxfExtents& extents);
std::string DxfDocumentTail();

}  // namespace qv::app
