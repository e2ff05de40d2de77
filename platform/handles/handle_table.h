#pragma once

#include <cstdint>
#include <memory>

#include "platform/platform_api.h"

namespace qv {

// Kinds of objects that cross the engine's interface as 32-bit handles.
enum class HandleKind : uint8_t {
    Window = 1,
    DeviceContext,
    Bitmap,
    Pen,
    Brush,
    Font,
    Region,
    ListBox,
    EditControl,
};

// One process-wide table that turns objects into 32-bit ids and back. Ids are
// positive, never 0 (0 means "no handle" in every record), and not reused
// while the process runs, so a stale id finds nothing instead of a stranger.
class QV_PLATFORM_API HandleTable {
public:
    static int32_t add(HandleKind kind, std::shared_ptr<void> object);
    // The object behind id when it is of the kind asked for, else null.
    static std::shared_ptr<void> find(int32_t id, HandleKind kind);
    static HandleKind kindOf(int32_t id);  // 0-valued kind when unknown
    static bool release(int32_t id);
    static size_t size();

    template <class T>
    static std::shared_ptr<T> get(int32_t id, HandleKind kind) {
        return std::static_pointer_cast<T>(find(id, kind));
    }
};

}  // namespace qv
