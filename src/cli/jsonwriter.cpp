// JSON text for statrix-cli.
#include "cli/jsonwriter.h"

namespace statrix::cli {

// Runs before a key or value is written. In [1, 2] the second Number call brings the comma and
// blank, because the first one cleared the flag.
void JsonWriter::Separate() {
    if (afterKey_) {
        // The value follows its key's colon directly; a pending Break stays set for the next
        // element.
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) text_ += ",";
        first_.back() = false;
        text_ += breakNext_ ? "\n  " : (text_.back() == '[' || text_.back() == '{' ? "" : " ");
    }
    breakNext_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    text_ += "{";
    first_.push_back(true);
    return *this;
}

// Needs an open object or array. The outer container's flag is back on top, already false, so the
// next sibling gets a comma.
JsonWriter& JsonWriter::EndObject() {
    first_.pop_back();
    text_ += "}";
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    text_ += "[";
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    first_.pop_back();
    text_ += "]";
    return *this;
}

JsonWriter& JsonWriter::Key(const std::string& key) {
    Separate();
    text_ += JsonString(key) + ": ";
    // Key has separated this member already, so the next Separate call must add nothing.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view s) {
    Separate();
    text_ += JsonString(s);
    return *this;
}

JsonWriter& JsonWriter::Number(double x) {
    Separate();
    text_ += JsonNumber(x);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Break() {
    breakNext_ = true;
    return *this;
}

std::string JsonWriter::Take() {
    return std::move(text_);
}

} // namespace statrix::cli
