// The JSON text every statrix-cli command writes: string literals, numbers at full precision
// (the shortest text that reads back to the same double; null when not finite) and a small
// writer that places the commas.
#pragma once

#include <string>
#include <vector>

namespace statrix::cli {

// A JSON string literal with the necessary escapes.
std::string JsonString(const std::string& text);
// The shortest text that reads back as exactly the same double; "null" when not finite.
std::string JsonNumber(double x);

// Builds one JSON value; arrays and objects nest, the commas come by themselves.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next member of an object.
    JsonWriter& Key(const std::string& key);
    JsonWriter& String(const std::string& text);
    JsonWriter& Number(double x);
    JsonWriter& Null();
    // A line break before the next element (for arrays read by people).
    JsonWriter& Break();
    std::string Take();

private:
    void Separate();

    std::string text_;
    std::vector<bool> first_; // per open array or object: no element written yet
    bool afterKey_ = false;
    bool breakNext_ = false;
};

} // namespace statrix::cli
