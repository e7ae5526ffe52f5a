#include "documents/fields.h"

namespace statrix {

namespace {

// A bare field from `pos` up to the next separator, quotes removed; returns the position of that
// separator or the line's length.
size_t ReadBareField(std::string_view line, size_t pos, char separator, std::string& field) {
    size_t end = line.find(separator, pos);
    if (end == std::string_view::npos) end = line.size();
    for (size_t i = pos; i < end; ++i) {
        if (line[i] != '"') field += line[i];
    }
    return end;
}

// A quoted field starting at the quote at `pos`; returns the position after its closing quote,
// or npos when the field never closes.
size_t ReadQuotedField(std::string_view line, size_t pos, char separator, std::string& field) {
    size_t i = pos + 1;
    while (i < line.size()) {
        const char c = line[i];
        if (c != '"') {
            field += c;
            ++i;
            continue;
        }
        if (i + 1 == line.size() || line[i + 1] == separator) return i + 1;
        if (line[i + 1] == '"') {
            field += '"';
            i += 2;
        } else {
            ++i; // a lone quote of the older unescaped form carries no meaning
        }
    }
    return std::string_view::npos;
}

} // namespace

size_t ReadField(std::string_view line, size_t pos, char separator, std::string& scratch,
                 std::string_view& field) {
    if (pos < line.size() && line[pos] == '"') {
        scratch.clear();
        const size_t end = ReadQuotedField(line, pos, separator, scratch);
        if (end != std::string_view::npos) {
            field = scratch;
            return end;
        }
    } else {
        size_t end = line.find(separator, pos);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view bare = line.substr(pos, end - pos);
        if (bare.find('"') == std::string_view::npos) {
            field = bare;
            return end;
        }
    }
    scratch.clear();
    const size_t end = ReadBareField(line, pos, separator, scratch);
    field = scratch;
    return end;
}

std::vector<std::string> SplitFields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    std::string scratch;
    ForEachField(line, separator, scratch,
                 [&fields](size_t, std::string_view field) { fields.emplace_back(field); });
    return fields;
}

std::string QuoteField(std::string_view text, bool alwaysQuote, char separator) {
    const bool needs =
        text.find_first_of(std::string{'"', '\r', '\n', separator}) != std::string_view::npos;
    if (!needs && !alwaysQuote) return std::string(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

char DetectSeparator(const std::vector<std::string_view>& lines) {
    constexpr int kLinesLookedAt = 100;
    int looked = 0, tabLines = 0, semicolonLines = 0;
    for (const auto& line : lines) {
        if (line.empty()) continue;
        bool inQuotes = false;
        bool tab = false;
        bool semicolon = false;
        bool comma = false;
        for (const char c : line) {
            if (c == '"')
                inQuotes = !inQuotes;
            else if (!inQuotes && c == '\t')
                tab = true;
            else if (!inQuotes && c == ';')
                semicolon = true;
            else if (!inQuotes && c == ',')
                comma = true;
        }
        if (!tab && !semicolon && !comma) continue; // a title or a single value
        tabLines += tab;
        semicolonLines += semicolon;
        if (++looked == kLinesLookedAt) break;
    }
    if (looked == 0) return ',';
    // Ties go to the tab and the semicolon: a comma in a title line is more common than either.
    if (2 * tabLines >= looked) return '\t';
    if (2 * semicolonLines >= looked) return ';';
    return ',';
}

} // namespace statrix
