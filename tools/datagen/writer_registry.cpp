/*
 * Holds the one shared writer map, built on first call, so static registrations can run in any
 * order.
 */
#include "tools/datagen/writer_registry.h"

namespace qv::datagen {

std::map<std::string, WriterInfo>& writers() {
    static std::map<std::string, WriterInfo> registered;
    return registered;
}

}  // namespace qv::datagen
