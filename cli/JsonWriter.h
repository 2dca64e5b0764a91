#pragma once
// A small JSON writer for camctl --json: one document built in memory, written compact. Strings
// are escaped as RFC 8259 asks, and every other control character too (DEL and U+0080..U+009F as
// \u escapes), so no text from a camera reaches a terminal as a control sequence; a byte
// sequence that is no UTF-8 (a device name, say) is taken as Latin-1, so the document always
// stays valid UTF-8.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cam::cli {

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

class JsonWriter {
  public:
    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }
    // The name of the next member of the object that is open.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value that is a JSON document already (another writer's text), taken as it stands.
    JsonWriter& Raw(std::string_view document);

    // Shorthands for one member.
    JsonWriter& Member(std::string_view name, std::string_view text) {
        return Key(name).String(text);
    }
    JsonWriter& Member(std::string_view name, const char* text) { return Key(name).String(text); }
    JsonWriter& Member(std::string_view name, int64_t value) { return Key(name).Number(value); }
    JsonWriter& Member(std::string_view name, int value) { return Key(name).Number(value); }

    const std::string& text() const { return text_; }

  private:
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    // Puts the comma before a value that follows another in the same array or object.
    void BeforeValue();

    std::string text_;
    // Per open container: whether it holds a value yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

// Prints the document and a line end on `out`.
void PrintJson(const JsonWriter& json, FILE* out = stdout);

}  // namespace cam::cli
