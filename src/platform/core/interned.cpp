/*
 * Gives each distinct text a number through one process-wide table: intern() finds or adds the
 * text, and internedText() reads it back by its position.
 */
#include "platform/core/interned.h"

#include <deque>
#include <unordered_map>

namespace quiver {

namespace {
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct InternTable {
    std::deque<std::string> texts;  // a deque keeps its elements in place as it grows
    std::unordered_map<std::string_view, InternId, TextHash> ids;
};

InternTable& table() {
    static InternTable t;
    return t;
}
}  // namespace

InternId intern(std::string_view text) {
    auto& t = table();
    if (auto it = t.ids.find(text); it != t.ids.end()) return it->second;
    // Ids count up from 0 in order of first use, so the third distinct text gets 2.
    InternId id = InternId(t.texts.size());
    t.texts.emplace_back(text);
    // The key must view the stored copy, because the caller's text may not outlive this call.
    t.ids.emplace(t.texts.back(), id);
    return id;
}

const std::string& internedText(InternId id) { return table().texts.at(id); }

InternId Name::emptyId() {
    static const InternId id = intern("");
    return id;
}

InternId Tag::untagged() {
    static const InternId id = intern("Untagged");
    return id;
}

}  // namespace quiver
