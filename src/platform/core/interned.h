#pragma once
// Interned text: one shared copy of each distinct string, kept for the life of
// the process and named by a small number. For short texts that many objects
// repeat (names, tags, what a freed handle slot held): holding one costs four
// bytes, and two compare as numbers. Meant for a bounded set of texts, those of
// the content and the code; the table never shrinks.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace quiver {

using InternId = uint32_t;

InternId intern(std::string_view text);
// The text of an id that intern() gave; the reference stays valid for the process's life.
const std::string& internedText(InternId id);

// Interned text held by value, as a scene object holds its name: reads as the text (std::string,
// std::string_view), is set from text, and compares with text, or with another name as numbers.
class Name {
public:
    Name() : id_(emptyId()) {}
    Name(std::string_view text) : id_(intern(text)) {}
    Name(const char* text) : Name(std::string_view(text)) {}
    Name(const std::string& text) : Name(std::string_view(text)) {}

    const std::string& str() const { return internedText(id_); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    bool empty() const { return id_ == emptyId(); }
    size_t size() const { return str().size(); }
    const char* c_str() const { return str().c_str(); }
    InternId id() const { return id_; }

    friend bool operator==(const Name& a, const Name& b) { return a.id_ == b.id_; }
    friend bool operator==(const Name& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const Name& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const Name& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const Name& a, std::string_view b) { return a.str() + std::string(b); }
    friend std::string operator+(const Name& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const Name& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const char* a, const Name& b) { return a + b.str(); }
    friend std::string operator+(const std::string& a, const Name& b) { return a + b.str(); }
    friend std::string operator+(std::string&& a, const Name& b) { return std::move(a) + b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const Name& name) { return out << name.str(); }

protected:
    struct FromId {};
    Name(FromId, InternId id) : id_(id) {}

private:
    static InternId emptyId();
    InternId id_;
};

// A scene object's tag: interned, so every object carrying it shares one copy.
class Tag : public Name {
public:
    using Name::Name;
    Tag() : Name(FromId{}, untagged()) {}

private:
    static InternId untagged();
};

}  // namespace quiver
