// A pull scanner for the XML parts of workbook files (the sheets, shared strings, styles and
// relationships of .xlsx, the content of .ods).
//
// A sheet of 250 x 10000 numbers is about 100 MB of XML; a general reader that builds UTF-16
// strings and attribute lists (QXmlStreamReader) takes about 1.9 s over it, this one a small
// part of that. It reads UTF-8 bytes pulled block by block (so a sheet of a million rows costs
// the memory of one block, not of the sheet) and hands out names, attribute values and text as
// views into its buffer, decoding the five predefined entities and character references only
// where a text holds an "&".
//
// It checks what makes a document well formed in the sense of XML 1.0 (W3C, 5th ed.) as far as
// a reader of data needs: one root element, start and end tags that match and nest, quoted
// attribute values, terminated comments, CDATA sections and processing instructions, known
// entity references, no text outside the root but blanks. A document type declaration is refused
// (workbook parts have none, and it is where entity expansion attacks live).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace statrix {

class XmlScanner {
public:
    // Fills `buffer` with up to `capacity` bytes; returns how many (0 at the end), or -1 when
    // the source failed (its own message says why).
    using Pull = std::function<std::ptrdiff_t(char* buffer, size_t capacity)>;
    explicit XmlScanner(Pull pull);

    enum class Event { Start, End, Text, Done, Error };
    // The next event. An empty element <a/> gives Start and then End. Text is the character
    // data between two tags (CDATA sections included), possibly in several pieces.
    Event Next();

    // The element's qualified name (Start, End) and its local part (after any prefix).
    std::string_view Name() const { return name_; }
    std::string_view LocalName() const;
    // The value of the attribute of the current start tag whose qualified name is `name`
    // (or whose local name is `name` when `byLocalName`), entities decoded; false when absent.
    bool Attribute(std::string_view name, std::string& value, bool byLocalName = false) const;
    // The attribute's qualified name and raw value, by position.
    size_t AttributeCount() const { return attributes_.size(); }
    std::string_view AttributeName(size_t i) const { return attributes_[i].name; }
    std::string_view AttributeRawValue(size_t i) const { return attributes_[i].value; }
    // The text of a Text event, entities decoded; valid until the next call of Next.
    std::string_view Text() const { return text_; }
    // Why the document is not well formed (after Error).
    const std::string& Error() const { return error_; }

    // Skips the rest of the current element (after its Start): false on an error.
    bool SkipElement();

private:
    struct RawAttribute {
        std::string_view name;
        std::string_view value; // raw, between the quotes
    };
    bool Fill(size_t needed);
    Event Fail(const std::string& why);
    Event ScanTag();
    Event ScanStartTag(size_t length);
    bool FindTagEnd(size_t& length);
    bool SkipTo(std::string_view terminator, const char* what);

    Pull pull_;
    std::string buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool sourceDone_ = false;
    size_t offset_ = 0; // bytes of the document before the buffer's start

    std::string_view name_;
    std::vector<RawAttribute> attributes_;
    std::string_view text_;
    std::string decoded_;
    mutable std::string attrScratch_;
    std::vector<std::string> stack_;
    bool rootSeen_ = false;
    bool rootClosed_ = false;
    bool pendingEnd_ = false; // an empty element's End is due
    std::string endName_;     // the name of the element an End event closes
    bool failed_ = false;
    std::string error_;
};

} // namespace statrix
