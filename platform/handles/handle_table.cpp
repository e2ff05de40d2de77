/*
 * Keeps one shared owner of each added object in a process-wide map, so releasing an id drops only
 * the table's share and an object already fetched lives on with its holder.
 */
#include "platform/handles/handle_table.h"

#include <unordered_map>

namespace qv {
namespace {

struct Entry {
    HandleKind kind;
    std::shared_ptr<void> object;
};

struct Table {
    std::unordered_map<int32_t, Entry> entries;
    int32_t next = 1;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

int32_t HandleTable::add(HandleKind kind, std::shared_ptr<void> object) {
    Table& t = table();
    // Stopping at INT32_MAX keeps the increment below from overflowing; a refused add uses up no
    // id.
    if (!object || t.next == INT32_MAX) return 0;
    const int32_t id = t.next++;
    t.entries.emplace(id, Entry{kind, std::move(object)});
    return id;
}

std::shared_ptr<void> HandleTable::find(int32_t id, HandleKind kind) {
    const auto& entries = table().entries;
    const auto it = entries.find(id);
    // A wrong kind looks the same as an unknown id, which keeps the unchecked cast in get() from
    // seeing another type's object.
    if (it == entries.end() || it->second.kind != kind) return nullptr;
    return it->second.object;
}

HandleKind HandleTable::kindOf(int32_t id) {
    const auto& entries = table().entries;
    const auto it = entries.find(id);
    return it == entries.end() ? HandleKind{} : it->second.kind;
}

bool HandleTable::release(int32_t id) { return table().entries.erase(id) != 0; }

size_t HandleTable::size() { return table().entries.size(); }

}  // namespace qv
