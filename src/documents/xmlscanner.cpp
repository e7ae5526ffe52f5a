/*
 * Turns a stream of XML bytes into start, end and text events. Next looks at the byte at pos_: a
 * '<' goes to ScanTag, and from there a start tag goes to ScanStartTag, while anything else is
 * gathered as text up to the next '<'. The unread input is buffer_[pos_, end_). Fill alone reads
 * more and may move those bytes, so a position kept across it is counted from pos_ or from the
 * document's start. stack_ holds the names of the open elements, and a failure is final: Next then
 * keeps returning Error.
 */
#include "documents/xmlscanner.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace statrix {

namespace {

constexpr size_t kBlock = size_t{1} << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Works on single bytes: each byte from 0x80 up passes, so names with non-ASCII UTF-8 letters are
// accepted without being decoded.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Expects cp to be no surrogate and at most 0x10FFFF, which DecodeReferences checks. U+20AC takes
// the three-byte branch: 0xE0 | 0x02, 0x80 | 0x02, 0x80 | 0x2C, which is E2 82 AC.
void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the entity and character references of `raw` into `out`; false on an unknown or
// malformed reference.
bool DecodeReferences(std::string_view raw, std::string& out) {
    // Because out is cleared first, raw must not point into it. After a false return, out holds
    // what was decoded before the bad reference.
    out.clear();
    size_t i = 0;
    while (i < raw.size()) {
        const size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            break;
        }
        out.append(raw.substr(i, amp - i));
        const size_t semi = raw.find(';', amp);
        // The limit keeps a stray '&' from pairing with a ';' far along in the text. The highest
        // code point still fits: in "&#x10FFFF;" the ';' is 9 bytes after the '&'.
        if (semi == std::string_view::npos || semi - amp > 12) return false;
        const std::string_view ref = raw.substr(amp + 1, semi - amp - 1);
        if (ref == "amp")
            out += '&';
        else if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "quot")
            out += '"';
        else if (ref == "apos")
            out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            const auto [ptr, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // from_chars stops at the first character that is no digit, so ptr must have reached
            // the end: "&#12a;" is refused. A number too large for cp is refused through ec.
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() ||
                cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return false;
            AppendUtf8(static_cast<char32_t>(cp), out);
        } else {
            return false;
        }
        i = semi + 1;
    }
    return true;
}

} // namespace

XmlScanner::XmlScanner(Pull pull) : pull_(std::move(pull)) {}

std::string_view XmlScanner::LocalName() const {
    const size_t colon = name_.find(':');
    return colon == std::string_view::npos ? name_ : name_.substr(colon + 1);
}

// Searches in document order and stops at the first match: with byLocalName both "id" and "r:id"
// answer to "id", and the earlier one wins. A value with a bad reference gives false too, while an
// absent attribute leaves value untouched. The next call of Next clears attributes_.
bool XmlScanner::Attribute(std::string_view name, std::string& value, bool byLocalName) const {
    for (const RawAttribute& a : attributes_) {
        std::string_view n = a.name;
        if (byLocalName) {
            const size_t colon = n.find(':');
            if (colon != std::string_view::npos) n = n.substr(colon + 1);
        }
        if (n != name) continue;
        if (a.value.find('&') == std::string_view::npos) {
            value.assign(a.value);
            return true;
        }
        return DecodeReferences(a.value, value);
    }
    return false;
}

// Makes at least `needed` bytes available from pos_, reading further blocks; false when the
// source ends (or fails) first.
bool XmlScanner::Fill(size_t needed) {
    while (end_ - pos_ < needed) {
        if (sourceDone_) return false;
        // Dropping the consumed bytes keeps the buffer from growing with the document. offset_
        // gains what pos_ loses, so offset_ + pos_ still names the same byte of the document.
        if (pos_ > 0) {
            // Views into the buffer are dead by now (Fill runs only within a call of Next).
            buffer_.erase(0, pos_);
            offset_ += pos_;
            end_ -= pos_;
            pos_ = 0;
        }
        if (buffer_.size() < end_ + kBlock) buffer_.resize(end_ + kBlock);
        const std::ptrdiff_t got = pull_(buffer_.data() + end_, kBlock);
        if (got < 0) {
            failed_ = true;
            error_ = "the file could not be read";
            sourceDone_ = true;
            return false;
        }
        if (got == 0) sourceDone_ = true;
        end_ += static_cast<size_t>(got);
    }
    return true;
}

XmlScanner::Event XmlScanner::Fail(const std::string& why) {
    // The first error wins, so callers may call Fail after a failed Fill without covering up the
    // read error.
    if (!failed_) {
        failed_ = true;
        error_ = why + " (at byte " + std::to_string(offset_ + pos_) + ")";
    }
    return Event::Error;
}

XmlScanner::Event XmlScanner::Next() {
    if (failed_) return Event::Error;
    attributes_.clear();
    if (pendingEnd_) {
        pendingEnd_ = false;
        name_ = endName_;
        return Event::End;
    }
    for (;;) {
        if (!Fill(1)) {
            if (failed_) return Event::Error;
            if (!rootSeen_) return Fail("the document holds no element");
            if (!stack_.empty()) return Fail("the document ends inside <" + stack_.back() + ">");
            return Event::Done;
        }
        if (buffer_[pos_] == '<') {
            const Event e = ScanTag();
            // An empty text_ is ScanTag's sign for markup that gives no event. Text on either side
            // of it arrives as separate events: "ab<!--x-->cd" gives "ab" and then "cd".
            if (e == Event::Text && text_.empty()) continue; // a comment or instruction
            return e;
        }
        // Character data up to the next tag, kept whole in the buffer.
        size_t searched = pos_;
        size_t lt;
        for (;;) {
            const char* found = static_cast<const char*>(
                std::memchr(buffer_.data() + searched, '<', end_ - searched));
            if (found) {
                lt = static_cast<size_t>(found - buffer_.data());
                break;
            }
            // Keeps the searched length rather than an index, because Fill may move pos_ to 0.
            // After 10 bytes without a '<', the search resumes at pos_ + 10.
            const size_t have = end_ - pos_;
            searched = end_;
            if (!Fill(have + 1)) {
                if (failed_) return Event::Error;
                // The input ended without another '<'. The tail is handled as text, and inside an
                // open element the following call of Next reports the missing end tag.
                lt = end_;
                break;
            }
            searched = pos_ + have;
        }
        const std::string_view raw(buffer_.data() + pos_, lt - pos_);
        if (stack_.empty()) {
            if (!std::all_of(raw.begin(), raw.end(), IsBlank))
                return Fail("text outside the root element");
            pos_ = lt;
            continue;
        }
        pos_ = lt;
        if (raw.find('&') == std::string_view::npos) {
            text_ = raw;
        } else {
            if (!DecodeReferences(raw, decoded_)) return Fail("an unknown entity reference");
            text_ = decoded_;
        }
        return Event::Text;
    }
}

// Skips past `terminator`, starting at pos_; false with an error when the document ends first.
bool XmlScanner::SkipTo(std::string_view terminator, const char* what) {
    size_t from = pos_;
    for (;;) {
        const std::string_view window(buffer_.data() + from, end_ - from);
        const size_t at = window.find(terminator);
        if (at != std::string_view::npos) {
            pos_ = from + at + terminator.size();
            return true;
        }
        // The terminator may straddle two blocks, so the last terminator.size() - 1 bytes are
        // searched again. For "-->" that is 2 bytes: a "--" ending one block is found together
        // with the ">" that opens the next. pos_ stays put until the match, which keeps a whole
        // CDATA section in the buffer.
        const size_t kept = end_ - pos_;
        const size_t back = std::min(kept, terminator.size() - 1);
        if (!Fill(kept + 1)) {
            Fail(std::string("an unterminated ") + what);
            return false;
        }
        from = pos_ + kept - back;
    }
}

// The length of the tag at pos_ up to and including its ">", quotes respected.
bool XmlScanner::FindTagEnd(size_t& length) {
    // quote and k outlive each Fill, and k counts from pos_, so the scan resumes where it stopped.
    // In <a b="x>y"> the first '>' lies inside quotes and is passed over. False means that the
    // input ended, the read failed or a '<' came outside quotes; ScanTag tells a failed read by
    // failed_.
    char quote = 0;
    size_t k = 1;
    for (;;) {
        if (pos_ + k >= end_ && !Fill(k + 1)) return false;
        const char* p = buffer_.data() + pos_;
        const size_t avail = end_ - pos_;
        for (; k < avail; ++k) {
            const char c = p[k];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                length = k + 1;
                return true;
            } else if (c == '<') {
                return false;
            }
        }
    }
}

XmlScanner::Event XmlScanner::ScanTag() {
    if (!Fill(2)) return Fail("a tag cut off at the end of the document");
    const char second = buffer_[pos_ + 1];
    if (second == '!') {
        // A false result does no harm: head is cut to the bytes there are, and a shorter one fails
        // the prefix tests. Nine is the length of "<![CDATA[" and of "<!DOCTYPE".
        Fill(9);
        const std::string_view head(buffer_.data() + pos_, std::min<size_t>(9, end_ - pos_));
        if (head.starts_with("<!--")) {
            // Stepping over the opening first keeps its dashes from counting towards the
            // terminator, so "<!-->" is not taken for a whole comment.
            pos_ += 4;
            if (!SkipTo("-->", "comment")) return Event::Error;
            text_ = {};
            return Event::Text;
        }
        if (head.starts_with("<![CDATA[")) {
            if (stack_.empty()) return Fail("a CDATA section outside the root element");
            pos_ += 9;
            const size_t start = pos_;
            const size_t startOffset = offset_ + start;
            if (!SkipTo("]]>", "CDATA section")) return Event::Error;
            // SkipTo may have moved the buffer: find the section again by its offset.
            const size_t begin = startOffset - offset_;
            // pos_ is now past the "]]>", hence the 3. The content is not decoded, so an '&' in it
            // stays as it is.
            text_ = std::string_view(buffer_.data() + begin, pos_ - 3 - begin);
            if (text_.empty()) return Next();
            return Event::Text;
        }
        if (head.starts_with("<!DOCTYPE")) return Fail("a document type declaration");
        return Fail("a malformed markup declaration");
    }
    if (second == '?') {
        pos_ += 2;
        if (!SkipTo("?>", "processing instruction")) return Event::Error;
        text_ = {};
        return Event::Text;
    }
    size_t length = 0;
    if (!FindTagEnd(length)) {
        if (failed_) return Event::Error;
        return Fail("a tag that is not closed");
    }
    if (second == '/') {
        // The 3 stands for "</" and ">". The '>' comes after the '/', so length is at least 3 and
        // the subtraction cannot wrap.
        std::string_view name(buffer_.data() + pos_ + 2, length - 3);
        while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
        if (stack_.empty() || name != stack_.back())
            return Fail(
                "the end tag </" + std::string(name) + "> does not match " +
                (stack_.empty() ? std::string("any start tag") : "<" + stack_.back() + ">"));
        // The name is moved out before the pop, so that name_ views a string that is still alive.
        endName_ = std::move(stack_.back());
        stack_.pop_back();
        if (stack_.empty()) rootClosed_ = true;
        name_ = endName_;
        pos_ += length;
        return Event::End;
    }
    return ScanStartTag(length);
}

// Splits a tag that FindTagEnd has brought whole into the buffer. Nothing here calls Fill, so
// name_ and the attribute views hold until the next call of Next. The loops without a bound stop
// at the closing '>', which is neither a blank nor a name character.
XmlScanner::Event XmlScanner::ScanStartTag(size_t length) {
    const char* p = buffer_.data() + pos_;
    size_t i = 1;
    if (!IsNameStart(static_cast<unsigned char>(p[i]))) return Fail("a malformed start tag");
    while (i < length && IsNameChar(static_cast<unsigned char>(p[i]))) ++i;
    name_ = std::string_view(p + 1, i - 1);
    bool empty = false;
    for (;;) {
        const size_t before = i;
        while (IsBlank(p[i])) ++i;
        if (p[i] == '>') break;
        if (p[i] == '/' && p[i + 1] == '>') {
            empty = true;
            break;
        }
        // i == before means that no blank came before this attribute, which refuses a="1"b="2".
        if (i == before || !IsNameStart(static_cast<unsigned char>(p[i])))
            return Fail("a malformed attribute in <" + std::string(name_) + ">");
        const size_t nameStart = i;
        while (IsNameChar(static_cast<unsigned char>(p[i]))) ++i;
        const std::string_view attrName(p + nameStart, i - nameStart);
        while (IsBlank(p[i])) ++i;
        if (p[i] != '=')
            return Fail("an attribute without a value in <" + std::string(name_) + ">");
        ++i;
        while (IsBlank(p[i])) ++i;
        const char quote = p[i];
        if (quote != '"' && quote != '\'')
            return Fail("an attribute value without quotes in <" + std::string(name_) + ">");
        const char* close = static_cast<const char*>(std::memchr(p + i + 1, quote, length - i - 1));
        if (!close) return Fail("a malformed attribute in <" + std::string(name_) + ">");
        attributes_.push_back({attrName, std::string_view(p + i + 1, close - p - i - 1)});
        i = static_cast<size_t>(close - p) + 1;
    }
    // An empty root such as <a/> never enters stack_ and leaves rootClosed_ false; the second test
    // catches an element that follows it.
    if (rootClosed_ || (stack_.empty() && rootSeen_)) return Fail("a second root element");
    rootSeen_ = true;
    pos_ += length;
    // Both branches copy the name, since the bytes behind name_ may move at the next Fill.
    if (empty) {
        endName_.assign(name_);
        pendingEnd_ = true;
    } else {
        stack_.emplace_back(name_);
    }
    return Event::Start;
}

// depth starts at 1 for the element whose Start was just returned. Over the rest of <a><b/></a> it
// goes 2, 1, 0; after the Start of <a/> the pending End brings it to 0 at once.
bool XmlScanner::SkipElement() {
    size_t depth = 1;
    while (depth > 0) {
        switch (Next()) {
        case Event::Start:
            ++depth;
            break;
        case Event::End:
            --depth;
            break;
        case Event::Text:
            break;
        case Event::Done:
        case Event::Error:
            return false;
        }
    }
    return true;
}

} // namespace statrix
