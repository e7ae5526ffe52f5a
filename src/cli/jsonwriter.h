// The JSON writer of statrix-cli: builds one value from nested arrays and objects and places the
// commas; its strings and numbers are those of cli/json.h.
#pragma once

#include "cli/json.h"

#include <string>
#include <vector>

namespace statrix::cli {

// Builds one JSON value; arrays and objects nest, the commas come by themselves.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The key of the next member of an object.
    JsonWriter& Key(const std::string& key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(double x);
    JsonWriter& Null();
    JsonWriter& Bool(bool value);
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
