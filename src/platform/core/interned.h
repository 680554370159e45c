#pragma once
// Interned text: one shared copy of each distinct string, kept for the life of
// the process and named by a small number. For short texts that many objects
// repeat (tags, what a freed handle slot held): holding one costs four bytes,
// and two compare as numbers. Meant for a bounded set of texts, those of the
// content and the code; the table never shrinks.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace quiver {

using InternId = uint32_t;

InternId intern(std::string_view text);
// The text of an id that intern() gave; the reference stays valid for the process's life.
const std::string& internedText(InternId id);

// A scene object's tag: interned, so every object carrying it shares one copy.
class Tag {
public:
    Tag() : id_(untagged()) {}
    Tag(std::string_view text) : id_(intern(text)) {}
    Tag(const char* text) : Tag(std::string_view(text)) {}
    Tag(const std::string& text) : Tag(std::string_view(text)) {}

    const std::string& str() const { return internedText(id_); }
    operator const std::string&() const { return str(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.id_ == b.id_; }
    friend bool operator==(const Tag& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const Tag& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const Tag& a, const char* b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.str(); }

private:
    static InternId untagged();
    InternId id_;
};

}  // namespace quiver
