// Office Open XML workbooks (.xlsx, .xlsm): ECMA-376 Part 1, 18.2 (workbook), 18.3 (sheets),
// 18.4 (shared strings), 18.8 (styles; the built-in number formats of 18.8.30) and the package
// relationships of Part 2.
#include "documents/sheetgridbuilder.h"
#include "documents/workbookformats.h"
#include "documents/ziparchive.h"

#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace statrix {

namespace {

using Event = XmlScanner::Event;

// The rows a listing reads of a sheet without a declared size.
constexpr size_t kSizedRows = 10001;

std::string NotWellFormed(const std::string& part, const XmlScanner& x, const ZipArchive& zip) {
    // An archive error comes first: when the unpacked data breaks off, the XML looks malformed
    // too, but that is the consequence and not the cause.
    if (!zip.StreamError().empty()) return zip.StreamError();
    return "The workbook is damaged: its part \"" + part + "\" is not well-formed XML (" +
           x.Error() + ").";
}

// Files may choose their own namespace prefixes, so names are compared without them: "r:id" gives
// "id", and a name without a colon comes back whole.
std::string_view Local(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The raw value of the attribute with local name `name` of the current start tag.
std::string_view Raw(const XmlScanner& x, std::string_view name) {
    // The first match wins. A missing attribute and an empty one both give an empty view, which
    // the callers treat alike. Entities stay undecoded, which is enough for numbers, references
    // and keywords.
    for (size_t i = 0; i < x.AttributeCount(); ++i)
        if (Local(x.AttributeName(i)) == name) return x.AttributeRawValue(i);
    return {};
}

// For values that can hold entities, such as sheet names, targets and format codes: a sheet called
// "A &amp; B" in the XML must be listed as "A & B".
std::string Decoded(const XmlScanner& x, std::string_view name) {
    std::string value;
    x.Attribute(name, value, true);
    return value;
}

// A part's path from a relationship target, relative to the folder of the part whose
// relationships name it.
std::string ResolveTarget(const std::string& baseFolder, const std::string& target) {
    // A leading slash means the package root; the archive's entry names are looked up without it,
    // so "/xl/styles.xml" becomes "xl/styles.xml" and the base folder is ignored.
    if (!target.empty() && target[0] == '/') return target.substr(1);
    std::string path = baseFolder + target;
    // "xl/../x" to "x"
    for (size_t at; (at = path.find("/../")) != std::string::npos;) {
        // Each pass removes one folder together with the "/../" after it, up to the slash before
        // that folder. In "a/b/../c" `at` is 3 and `start` is 1, so five characters from index 2
        // go and "a/c" is left. Each pass shortens the path, so the loop ends.
        const size_t start = path.rfind('/', at == 0 ? 0 : at - 1);
        path.erase(start == std::string::npos ? 0 : start + 1,
                   at + 4 - (start == std::string::npos ? 0 : start + 1));
    }
    return path;
}

struct Relationship {
    std::string type; // the last segment of the type ("worksheet", "sharedStrings")
    std::string target;
};

// Maps relationship ids to their types and resolved targets. A part that does not exist gives an
// empty map, since callers have default paths to fall back on; nullopt is kept for a part that
// exists but cannot be read, with the reason in `message`.
std::optional<std::map<std::string, Relationship>> ReadRelationships(ZipArchive& zip,
                                                                     const std::string& part,
                                                                     const std::string& folder,
                                                                     std::string& message) {
    std::map<std::string, Relationship> out;
    if (!zip.Has(part)) return out;
    auto x = zip.Scan(part, message);
    if (!x) return std::nullopt;
    for (Event e; (e = x->Next()) != Event::Done;) {
        if (e == Event::Error) {
            message = NotWellFormed(part, *x, zip);
            return std::nullopt;
        }
        if (e != Event::Start || x->LocalName() != "Relationship") continue;
        std::string type = Decoded(*x, "Type");
        // Comparing the last segment alone accepts the transitional and the strict namespace
        // alike. Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole
        // text.
        type = type.substr(type.rfind('/') + 1);
        // An external target is an address outside the package, so it must not be resolved to a
        // part.
        if (Decoded(*x, "TargetMode") == "External") continue;
        out[Decoded(*x, "Id")] = {type, ResolveTarget(folder, Decoded(*x, "Target"))};
    }
    return out;
}

// The trailing slash is kept so that callers can append a name directly: "xl/workbook.xml" gives
// "xl/", and a part at the root gives an empty folder.
std::string FolderOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

struct SheetEntry {
    std::string name;
    std::string part;
};

struct Workbook {
    std::vector<SheetEntry> sheets;
    bool system1904 = false;
    std::string sharedStrings; // the part, empty when there is none
    std::string styles;
};

// Goes from the package relationships to the workbook part, from there to the workbook's own
// relationships, and last to the sheet list. The relationships must be read before the list,
// because a sheet names its part only by a relationship id.
bool ReadWorkbook(ZipArchive& zip, Workbook& book, std::string& message) {
    // Used when the package relationships are absent or name no main document.
    std::string workbookPart = "xl/workbook.xml";
    const auto packageRels = ReadRelationships(zip, "_rels/.rels", "", message);
    if (!packageRels) return false;
    for (const auto& [id, rel] : *packageRels)
        if (rel.type == "officeDocument") workbookPart = rel.target;
    if (!zip.Has(workbookPart)) {
        message = "The file is not a workbook: it holds no \"" + workbookPart + "\".";
        return false;
    }
    const std::string folder = FolderOf(workbookPart);
    // The relationships of a part lie in a "_rels" folder beside it: for "xl/workbook.xml" this is
    // "xl/_rels/workbook.xml.rels".
    const std::string relsPart = folder + "_rels/" + workbookPart.substr(folder.size()) + ".rels";
    const auto rels = ReadRelationships(zip, relsPart, folder, message);
    if (!rels) return false;
    for (const auto& [id, rel] : *rels) {
        if (rel.type == "sharedStrings") book.sharedStrings = rel.target;
        if (rel.type == "styles") book.styles = rel.target;
    }
    // Without a relationship the usual file names are tried. If these are absent too, the paths
    // stay empty, and ReadSharedStrings and ReadStyles take that as nothing to read.
    if (book.sharedStrings.empty() && zip.Has(folder + "sharedStrings.xml"))
        book.sharedStrings = folder + "sharedStrings.xml";
    if (book.styles.empty() && zip.Has(folder + "styles.xml")) book.styles = folder + "styles.xml";

    auto x = zip.Scan(workbookPart, message);
    if (!x) return false;
    int position = 0;
    for (Event e; (e = x->Next()) != Event::Done;) {
        if (e == Event::Error) {
            message = NotWellFormed(workbookPart, *x, zip);
            return false;
        }
        if (e != Event::Start) continue;
        const std::string_view name = x->LocalName();
        if (name == "workbookPr") {
            // Both spellings of an XML boolean count; a missing attribute leaves the 1900 system.
            const std::string_view v = Raw(*x, "date1904");
            book.system1904 = v == "1" || v == "true";
        } else if (name == "sheet") {
            // Counted before chart sheets are skipped, so the fallback path below uses the place
            // among all the sheets listed. If the second of three is a chart, the third still
            // falls back to "sheet3.xml".
            ++position;
            const std::string id = Decoded(*x, "id");
            const auto rel = rels->find(id);
            std::string part;
            if (rel != rels->end()) {
                if (rel->second.type != "worksheet") continue; // a chart sheet holds no cells
                part = rel->second.target;
            } else {
                part = folder + "worksheets/sheet" + std::to_string(position) + ".xml";
            }
            book.sheets.push_back({Decoded(*x, "name"), part});
        }
    }
    if (book.sheets.empty()) {
        message = "The workbook holds no worksheet.";
        return false;
    }
    return true;
}

bool OpenXlsx(const std::string& path, ZipArchive& zip, Workbook& book, std::string& message) {
    if (!zip.Open(path, message)) return false;
    // Checked before any part is read, so that an encrypted archive gives the password message and
    // not one about damaged XML.
    if (zip.AnyEncrypted()) {
        message = ProtectedMessage();
        return false;
    }
    return ReadWorkbook(zip, book, message);
}

// The texts of the shared-string table, one after the other in `text`, each ending at the
// offset `ends[i]`. A rich text is the plain text of its runs; phonetic runs are left out.
struct SharedStrings {
    std::string text;
    std::vector<std::uint32_t> ends;
    // `i` must be less than ends.size(); the caller checks this. With ends {3, 3, 8}, string 1 is
    // empty and string 2 is the five bytes from offset 3.
    std::string_view At(size_t i) const {
        const std::uint32_t start = i == 0 ? 0 : ends[i - 1];
        return {text.data() + start, ends[i] - start};
    }
};

bool ReadSharedStrings(ZipArchive& zip, const std::string& part, SharedStrings& out,
                       std::string& message) {
    // A workbook without shared strings is valid. The table stays empty, and a cell that refers to
    // it is then left out by the index check in ReadSheetCells.
    if (part.empty()) return true;
    auto x = zip.Scan(part, message);
    if (!x) return false;
    bool inT = false;
    int phonetic = 0;
    for (Event e; (e = x->Next()) != Event::Done;) {
        switch (e) {
        case Event::Error:
            message = NotWellFormed(part, *x, zip);
            return false;
        case Event::Start: {
            const std::string_view name = x->LocalName();
            if (name == "t")
                inT = true;
            else if (name == "rPh")
                ++phonetic;
            break;
        }
        case Event::End: {
            const std::string_view name = x->LocalName();
            if (name == "t")
                inT = false;
            else if (name == "rPh")
                --phonetic;
            else if (name == "si") {
                // Offsets are stored in 32 bits, so a longer text must stop here before the cast
                // cuts its size.
                if (out.text.size() > UINT32_MAX) {
                    message = "The workbook's shared strings are too large.";
                    return false;
                }
                // One entry for each item, even one without text: cells refer to strings by
                // position, and a skipped item would shift all those after it.
                out.ends.push_back(static_cast<std::uint32_t>(out.text.size()));
            }
            break;
        }
        case Event::Text:
            // Text between the elements, such as indentation, lies outside <t> and is dropped. The
            // runs of a rich text are appended one after the other, so
            // "<r><t>ab</t></r><r><t>cd</t></r>" gives "abcd".
            if (inT && phonetic == 0) out.text.append(x->Text());
            break;
        case Event::Done:
            break;
        }
    }
    return true;
}

// The shape of a number format's code, or nullopt when it shows no date or time: the letters
// y, d (and m without h or s) make a date, h and s a time; quoted texts, escaped characters,
// bracketed colours and conditions do not count, and [h], [m], [s] are elapsed times.
std::optional<DateShape> FormatCodeShape(std::string_view code) {
    bool date = false, time = false, month = false;
    const size_t section = code.find(';');
    // The sections after a semicolon are for other signs or for text; the first one decides the
    // shape.
    code = code.substr(0, section);
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            const size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Each of these takes the next character as a literal, a width or a filler, so a "d"
            // in that place is no day.
            ++i;
        } else if (c == '[') {
            const size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) break;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // The brackets must hold one repeated letter: "[hh]" is elapsed hours, while
            // "[Magenta]" begins with an m but goes on with other letters and is a colour.
            if (!inside.empty() && std::strchr("hHmMsS", inside[0]) &&
                inside.find_first_not_of(inside[0]) == std::string_view::npos)
                time = true;
            i = close;
        } else if (c == 'y' || c == 'd') {
            date = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        } else if (c == 'm') {
            // An m can be a month or minutes, so it is only noted here and settled after the loop,
            // when the other letters are known.
            month = true;
        } else if (c == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
            return std::nullopt; // scientific notation
        }
    }
    // So "mmm" is a date, "mm:ss" a time because of its s, and "yyyy-mm-dd hh:mm" both.
    if (month && !time) date = true;
    if (date && time) return DateShape::DateTime;
    if (date) return DateShape::Date;
    if (time) return DateShape::Time;
    return std::nullopt;
}

// The built-in formats that show dates or times (ECMA-376 18.8.30; 27 to 36 and 50 to 58 are
// the East Asian date formats).
std::optional<DateShape> BuiltInShape(int id) {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return DateShape::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return DateShape::Time;
    if (id == 22) return DateShape::DateTime;
    return std::nullopt;
}

// The date shape of every cell format (the xf records of cellXfs), by index.
bool ReadStyles(ZipArchive& zip, const std::string& part,
                std::vector<std::optional<DateShape>>& out, std::string& message) {
    if (part.empty()) return true;
    auto x = zip.Scan(part, message);
    if (!x) return false;
    // The file's own formats by id. The schema puts numFmts before cellXfs, so the map is filled
    // when the xf records look their formats up.
    std::map<int, std::optional<DateShape>> custom;
    // cellStyleXfs holds xf records as well. Counting those would shift the indexes that the
    // cells' "s" attributes refer to.
    bool inCellXfs = false;
    for (Event e; (e = x->Next()) != Event::Done;) {
        if (e == Event::Error) {
            message = NotWellFormed(part, *x, zip);
            return false;
        }
        const std::string_view name = x->LocalName();
        if (e == Event::End && name == "cellXfs") inCellXfs = false;
        if (e != Event::Start) continue;
        if (name == "cellXfs") {
            inCellXfs = true;
        } else if (name == "numFmt") {
            int id = 0;
            const std::string_view raw = Raw(*x, "numFmtId");
            // When the attribute is missing or no number, `id` stays 0, the general format, which
            // has no date shape.
            std::from_chars(raw.data(), raw.data() + raw.size(), id);
            custom[id] = FormatCodeShape(Decoded(*x, "formatCode"));
        } else if (name == "xf" && inCellXfs) {
            int id = 0;
            const std::string_view raw = Raw(*x, "numFmtId");
            std::from_chars(raw.data(), raw.data() + raw.size(), id);
            // A format defined in the file wins over the built-in one with its id, even when its
            // code shows no date. One entry is added for each xf, so a position in `out` is a
            // cell's style index.
            const auto found = custom.find(id);
            out.push_back(found != custom.end() ? found->second : BuiltInShape(id));
        }
    }
    return true;
}

// A cell's reference ("AB12"), read in one pass: it is met once per cell.
bool ParseReference(std::string_view ref, int& row, int& column) {
    size_t i = 0;
    int c = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        c = c * 26 + (ref[i] - 'A' + 1);
        if (c > 16384) return false;
    }
    if (c == 0 || i == ref.size()) return false;
    int r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9') return false;
        r = r * 10 + (ref[i] - '0');
        if (r > 1048576) return false;
    }
    if (r == 0) return false;
    row = r;
    column = c;
    return true;
}

// Gives `fallback` for an empty, malformed or overflowing text. Characters after a valid number
// are ignored: "12x" reads as 12.
template <typename T> T ParseInt(std::string_view text, T fallback) {
    T value = fallback;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : fallback;
}

// Reads the cells of a sheet part into `builder`; with `dimension`, reads only the sheet's
// declared used range (its <dimension> element) when it has one.
bool ReadSheetCells(ZipArchive& zip, const std::string& part, const Workbook& book,
                    const SharedStrings& strings,
                    const std::vector<std::optional<DateShape>>& styles, SheetGridBuilder& builder,
                    std::string& message) {
    auto x = zip.Scan(part, message);
    if (!x) return false;
    // The running position, from 1 once inside a row. Row and cell references are optional in the
    // file, so the position is counted on from the last element and corrected wherever a reference
    // is given.
    int row = 0, column = 0;
    enum class Type { Number, SharedString, InlineString, FormulaString, Boolean, Error, Iso };
    Type type = Type::Number;
    int style = 0;
    bool inValue = false, inInline = false, inCell = false;
    int inlineT = 0, phonetic = 0;
    // Collects the text of the current cell. It may arrive in several events or runs, so it is
    // appended to and interpreted only at the cell's end tag, when the type and style are known as
    // well.
    std::string value;
    std::string dateText;
    char serialText[32];
    for (Event e; (e = x->Next()) != Event::Done;) {
        switch (e) {
        case Event::Error:
            message = NotWellFormed(part, *x, zip);
            return false;
        case Event::Start: {
            const std::string_view name = x->LocalName();
            if (name == "c") {
                inCell = true;
                // Counted before the attributes are read: a cell without a reference, or with one
                // that cannot be parsed, lies right of the one before it.
                ++column;
                type = Type::Number;
                style = 0;
                value.clear();
                for (size_t i = 0; i < x->AttributeCount(); ++i) {
                    const std::string_view a = Local(x->AttributeName(i));
                    const std::string_view v = x->AttributeRawValue(i);
                    if (a == "r") {
                        int r = 0, c = 0;
                        if (ParseReference(v, r, c)) row = r, column = c;
                    } else if (a == "t") {
                        // Number is the default of the format when the attribute is absent, and
                        // any unknown type falls back to it.
                        type = v == "s"           ? Type::SharedString
                               : v == "inlineStr" ? Type::InlineString
                               : v == "str"       ? Type::FormulaString
                               : v == "b"         ? Type::Boolean
                               : v == "e"         ? Type::Error
                               : v == "d"         ? Type::Iso
                                                  : Type::Number;
                    } else if (a == "s") {
                        style = ParseInt(v, 0);
                    }
                }
            } else if (name == "v" && inCell) {
                inValue = true;
            } else if (name == "is" && inCell) {
                inInline = true;
            } else if (name == "t" && inInline) {
                ++inlineT;
            } else if (name == "rPh") {
                ++phonetic;
            } else if (name == "f" || name == "extLst") {
                // The formula text is not wanted, since the cached result stands in <v>. Skipping
                // whole elements also keeps cells or values nested in an extension from being
                // taken for the sheet's own.
                if (!x->SkipElement()) {
                    message = NotWellFormed(part, *x, zip);
                    return false;
                }
            } else if (name == "row") {
                const std::string_view r = Raw(*x, "r");
                // A row without a usable number follows the last one. The column goes back to 0,
                // so that the first cell without a reference becomes column 1.
                row = r.empty() ? row + 1 : ParseInt(r, row + 1);
                column = 0;
            } else if (name == "mergeCell") {
                CellRange merged;
                // The merged ranges follow the sheet data in the part, so the builder learns of
                // them after it has been given the cells.
                if (ParseCellRange(Raw(*x, "ref"), merged)) builder.AddMerge(merged);
            }
            break;
        }
        case Event::Text:
            // Text counts inside a cell's <v>, or inside an inline string's <t> outside phonetic
            // runs; indentation and other elements' text are dropped.
            if (inValue || (inlineT > 0 && phonetic == 0)) value.append(x->Text());
            break;
        case Event::End: {
            const std::string_view name = x->LocalName();
            if (name == "v") {
                inValue = false;
            } else if (name == "t" && inlineT > 0) {
                --inlineT;
            } else if (name == "rPh") {
                --phonetic;
            } else if (name == "is") {
                inInline = false;
            } else if (name == "c") {
                inCell = false;
                // A cell with formatting but no value adds nothing. Rows past the block are passed
                // over without ending the scan, because the merged ranges are still to come.
                if (value.empty() || builder.RowBeyondBlock(row)) break;
                switch (type) {
                case Type::Number: {
                    // A style index outside the table counts as no date format, so the value is
                    // kept as a plain number.
                    const std::optional<DateShape> shape =
                        style >= 0 && static_cast<size_t>(style) < styles.size()
                            ? styles[static_cast<size_t>(style)]
                            : std::nullopt;
                    // The date needs both the format and a serial in range: 45366 with built-in
                    // format 14 is "2024-03-15" in the 1900 system. A value that is no number, or
                    // a serial SerialDateText gives no text for, such as a negative one, goes on
                    // to the plain number below.
                    if (shape) {
                        double serial = 0;
                        const auto [p, ec] =
                            std::from_chars(value.data(), value.data() + value.size(), serial);
                        dateText = ec == std::errc()
                                       ? SerialDateText(serial, book.system1904, *shape)
                                       : std::string();
                        if (!dateText.empty()) {
                            builder.Add(row, column, SheetCellKind::Date, value, dateText);
                            break;
                        }
                    }
                    builder.Add(row, column, SheetCellKind::Number, value);
                    break;
                }
                case Type::SharedString: {
                    // An index that cannot be read becomes SIZE_MAX, which fails the test below
                    // just as one past the table does, and the cell stays empty.
                    const size_t index = ParseInt(std::string_view(value), size_t{SIZE_MAX});
                    if (index < strings.ends.size())
                        builder.Add(row, column, SheetCellKind::Text, strings.At(index));
                    break;
                }
                case Type::Boolean:
                    builder.Add(row, column, SheetCellKind::Number,
                                value == "1" || value == "true" ? "1" : "0");
                    break;
                case Type::Iso: {
                    long y = 0;
                    unsigned m = 0, d = 0;
                    double seconds = 0;
                    bool hasDate = false, hasTime = false;
                    // A value declared as a date but not in ISO form is kept as text.
                    if (!ParseIsoDateTime(value, y, m, d, seconds, hasDate, hasTime)) {
                        builder.Add(row, column, SheetCellKind::Text, value);
                        break;
                    }
                    const double serial = SerialFromCivil(y, m, d, seconds, book.system1904);
                    const auto [end, ec] =
                        std::to_chars(serialText, serialText + sizeof serialText, serial);
                    const DateShape shape = hasDate && hasTime ? DateShape::DateTime
                                            : hasDate          ? DateShape::Date
                                                               : DateShape::Time;
                    builder.Add(row, column, SheetCellKind::Date,
                                std::string_view(serialText, static_cast<size_t>(end - serialText)),
                                SerialDateText(serial, book.system1904, shape));
                    break;
                }
                case Type::InlineString:
                case Type::FormulaString:
                case Type::Error:
                    // These three already hold the text to show: the joined runs of an inline
                    // string, a formula's cached string, or an error such as "#DIV/0!".
                    builder.Add(row, column, SheetCellKind::Text, value);
                    break;
                }
            }
            break;
        }
        case Event::Done:
            break;
        }
    }
    return true;
}

// The sheet's declared used range (<dimension ref="A1:D20"/>), read from the part's start.
std::optional<CellRange> DeclaredDimension(ZipArchive& zip, const std::string& part,
                                           std::string& message) {
    auto x = zip.Scan(part, message);
    if (!x) return std::nullopt;
    for (Event e; (e = x->Next()) != Event::Done;) {
        // Damage is not reported from here. The caller then reads the whole sheet, meets the same
        // error and reports it.
        if (e == Event::Error) return std::nullopt;
        if (e != Event::Start) continue;
        const std::string_view name = x->LocalName();
        if (name == "dimension") {
            CellRange range;
            if (ParseCellRange(Raw(*x, "ref"), range)) return range;
            return std::nullopt;
        }
        // The dimension stands before the sheet data, so reaching the data means there is none;
        // stopping here saves a reading of all the cells.
        if (name == "sheetData") return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

WorkbookContents ListXlsxSheets(const std::string& path, bool withSizes) {
    WorkbookContents out;
    ZipArchive zip;
    Workbook book;
    if (!OpenXlsx(path, zip, book, out.message)) return out;
    // Loaded for the first sheet that has to be read and shared by the later ones. `strings` being
    // set also tells that `styles` is filled, so the two must be loaded together.
    std::optional<SharedStrings> strings;
    std::vector<std::optional<DateShape>> styles;
    for (const SheetEntry& sheet : book.sheets) {
        SheetSummary summary{sheet.name, 0, 0};
        if (!withSizes) {
            out.sheets.push_back(summary);
            continue;
        }
        const auto range = DeclaredDimension(zip, sheet.part, out.message);
        // An empty sheet declares the single cell A1, as does a sheet holding only A1.
        if (range && (range->lastRow > 1 || range->lastColumn > 1)) {
            // Both ends of the range count: "B2:D20" is 19 rows by 3 columns.
            summary.rows = range->lastRow - range->firstRow + 1;
            summary.columns = range->lastColumn - range->firstColumn + 1;
        } else {
            // No declared size: the sheet's cells tell it.
            if (!strings) {
                strings.emplace();
                if (!ReadSharedStrings(zip, book.sharedStrings, *strings, out.message) ||
                    !ReadStyles(zip, book.styles, styles, out.message))
                    return out;
            }
            SheetGridBuilder sizer(nullptr, kSizedRows);
            if (!ReadSheetCells(zip, sheet.part, book, *strings, styles, sizer, out.message))
                return out;
            const SheetGrid g = sizer.Finish(sheet.name);
            // Rows past kSizedRows are counted but not kept, so both parts make the height: of
            // 50000 rows, 10001 are kept and 39999 left out.
            summary.rows = static_cast<int>(g.rows + g.rowsLeftOut);
            summary.columns = g.columns;
        }
        out.sheets.push_back(summary);
    }
    // DeclaredDimension is handed the same message, and a listing that succeeds must not carry a
    // leftover text.
    out.message.clear();
    out.ok = true;
    return out;
}

// Every failure returns `failed`, whose `ok` is still false, with the message set by the step that
// stopped. Strings and styles are read before the cells because each cell is resolved as its end
// tag is met.
SheetGrid ReadXlsxSheet(const std::string& path, size_t sheet, const CellRange* range,
                        size_t maxRows) {
    SheetGrid failed;
    ZipArchive zip;
    Workbook book;
    if (!OpenXlsx(path, zip, book, failed.message)) return failed;
    if (sheet >= book.sheets.size()) {
        failed.message = "The workbook has no sheet " + std::to_string(sheet + 1) + ".";
        return failed;
    }
    SharedStrings strings;
    std::vector<std::optional<DateShape>> styles;
    if (!ReadSharedStrings(zip, book.sharedStrings, strings, failed.message) ||
        !ReadStyles(zip, book.styles, styles, failed.message))
        return failed;
    SheetGridBuilder builder(range, maxRows);
    if (!ReadSheetCells(zip, book.sheets[sheet].part, book, strings, styles, builder,
                        failed.message))
        return failed;
    return builder.Finish(book.sheets[sheet].name);
}

} // namespace statrix
