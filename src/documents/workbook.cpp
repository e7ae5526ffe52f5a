/*
 * Finds out which reader a spreadsheet file needs and converts cell addresses and date serials for
 * the import. Listing the sheets and reading one follow the same route: first a look into the file
 * for an encrypted package, then the container signature, which outweighs the suffix, then the
 * suffix itself. Failures travel back as a message in the returned object. The date functions all
 * pass through a day count from 1970-01-01 and shift it to the 1900 or 1904 epoch.
 */
#include "documents/workbook.h"

#include "documents/sheetgridbuilder.h"
#include "documents/workbookformats.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace statrix {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), and back: H. Hinnant,
// "chrono-Compatible Low-Level Date Algorithms" (days_from_civil, civil_from_days).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    // Years start on 1 March here, which puts the leap day at the very end; January and February
    // therefore belong to the year before. For 1970-01-01 the year becomes 1969, era 4, yoe 369,
    // doy 306 and doe 135080, and the result is 0.
    y -= m <= 2;
    // Integer division truncates towards zero, so negative years are moved down by 399 first: year
    // -1 falls in era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}
void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399; without the correction it would give year 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March, so 10 and 11 are January and February, which the next line moves into the
    // following civil year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Day counts relative to 1970-01-01, both negative: -25569 here and -24107 for the 1904 system.
const long kEpoch1900 = DaysFromCivil(1899, 12, 30); // serial 0 after the fictitious leap day
const long kEpoch1904 = DaysFromCivil(1904, 1, 1);

// Letters are digits from 1 to 26 with no zero: "AA" is 27 and "XFD" is (24 * 26 + 6) * 26 + 4 =
// 16384. Returns 0 for empty text, another character or a column past XFD.
int ColumnOf(std::string_view letters) {
    int column = 0;
    for (const char ch : letters) {
        const char c = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        if (c < 'A' || c > 'Z') return 0;
        column = column * 26 + (c - 'A' + 1);
        // Tested inside the loop, so a long run of letters stops before the number can overflow.
        if (column > 16384) return 0;
    }
    return column;
}

// Reads one address such as "B3" or "$B$3". Row and column may be overwritten even when it returns
// false, so callers must pass variables they can discard.
bool ParseCell(std::string_view text, int& row, int& column) {
    size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    const size_t lettersStart = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    column = ColumnOf(text.substr(lettersStart, i - lettersStart));
    if (i < text.size() && text[i] == '$') ++i;
    const std::string_view digits = text.substr(i);
    // The number must use up the whole rest, so "B12x" is refused. from_chars accepts a minus
    // sign, which the lower row limit then rejects.
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    return column > 0 && !digits.empty() && ec == std::errc() &&
           ptr == digits.data() + digits.size() && row >= 1 && row <= 1048576;
}

} // namespace

// Parses into a local range, so `range` keeps its value on failure. Spaces are dropped at the two
// ends only; "B3 : F200" is refused.
bool ParseCellRange(std::string_view text, CellRange& range) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const size_t colon = text.find(':');
    CellRange r;
    if (!ParseCell(text.substr(0, colon), r.firstRow, r.firstColumn)) return false;
    // A single address is a range of one cell.
    if (colon == std::string_view::npos) {
        r.lastRow = r.firstRow;
        r.lastColumn = r.firstColumn;
    } else if (!ParseCell(text.substr(colon + 1), r.lastRow, r.lastColumn)) {
        return false;
    }
    // Rows and columns are put in order separately, so any two opposite corners will do: "F3:B200"
    // becomes B3:F200.
    if (r.lastRow < r.firstRow) std::swap(r.lastRow, r.firstRow);
    if (r.lastColumn < r.firstColumn) std::swap(r.lastColumn, r.firstColumn);
    range = r;
    return true;
}

std::string CellRangeText(const CellRange& range) {
    // Sheet columns run to XFD (16384), beyond the input table's letters.
    const auto letters = [](int column) {
        std::string out;
        // Subtracting 1 at each step accounts for the missing zero digit: 28 gives B, then 1 gives
        // A, so "AB".
        for (; column > 0; column = (column - 1) / 26)
            out.insert(out.begin(), static_cast<char>('A' + (column - 1) % 26));
        return out;
    };
    return letters(range.firstColumn) + std::to_string(range.firstRow) + ":" +
           letters(range.lastColumn) + std::to_string(range.lastRow);
}

std::string SerialDateText(double serial, bool system1904, DateShape shape) {
    // Written as a negated test so that NaN is refused too. In the 1900 system the last serial
    // accepted, 2958465, is 9999-12-31.
    if (!(serial >= 0.0 && serial < 2958466.0)) return {};
    // The time of day to the millisecond, carried into the day when it rounds up to midnight.
    long days = static_cast<long>(std::floor(serial));
    long ms = std::lround((serial - static_cast<double>(days)) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        ++days;
    }
    char buffer[64];
    std::string out;
    // A pure time drops the whole days: 1.5 gives "12:00:00".
    if (shape != DateShape::Time) {
        long y = 0;
        unsigned m = 0, d = 0;
        if (system1904) {
            CivilFromDays(kEpoch1904 + days, y, m, d);
        } else if (days == 60) {
            y = 1900, m = 2, d = 29; // the 1900 system's leap day that never was
        } else if (days < 60) {
            // Below the fictitious day the serials run one day behind the epoch: 1 is 1900-01-01
            // and 59 is 1900-02-28. From 61, 1900-03-01, the epoch fits without the shift.
            CivilFromDays(kEpoch1900 + days + 1, y, m, d);
        } else {
            CivilFromDays(kEpoch1900 + days, y, m, d);
        }
        if (days == 0 && !system1904) y = 1900, m = 1, d = 0; // "1900-01-00", as spreadsheets show
        std::snprintf(buffer, sizeof buffer, "%04ld-%02u-%02u", y, m, d);
        out = buffer;
    }
    if (shape != DateShape::Date) {
        const long seconds = ms / 1000;
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        if (!out.empty()) out += ' ';
        out += buffer;
        // Milliseconds appear only when there are any: "12:00:00", but "12:00:00.250".
        if (ms % 1000 != 0) {
            std::snprintf(buffer, sizeof buffer, ".%03ld", ms % 1000);
            out += buffer;
        }
    }
    return out;
}

// The plain count, without the leap-day correction of SerialFromCivil: 1900-01-01 is 2 here and
// serial 1 there.
long DaysSince18991230(long y, unsigned m, unsigned d) {
    return DaysFromCivil(y, m, d) - kEpoch1900;
}

double SerialFromCivil(long y, unsigned m, unsigned d, double secondsOfDay, bool system1904) {
    const long days = DaysFromCivil(y, m, d);
    double serial;
    if (system1904)
        serial = static_cast<double>(days - kEpoch1904);
    else {
        serial = static_cast<double>(days - kEpoch1900);
        // 1900-02-28 counts 60 days and becomes 59, while 1900-03-01 stays 61, which leaves 60 for
        // the day that never was. SerialDateText makes the opposite shift.
        if (serial < 61) serial -= 1; // before the fictitious 1900-02-29
    }
    return serial + secondsOfDay / 86400.0;
}

bool ParseIsoDateTime(std::string_view text, long& y, unsigned& m, unsigned& d, double& seconds,
                      bool& hasDate, bool& hasTime) {
    hasDate = hasTime = false;
    // A time without a date keeps this day, which is 0 in DaysSince18991230.
    y = 1899, m = 12, d = 30;
    seconds = 0;
    int yy = 0, mm = 0, dd = 0;
    size_t i = 0;
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        // Copied into a string because sscanf needs a terminating zero, which a string_view does
        // not promise.
        if (std::sscanf(std::string(text.substr(0, 10)).c_str(), "%d-%d-%d", &yy, &mm, &dd) != 3 ||
            mm < 1 || mm > 12 || dd < 1 || dd > 31)
            return false;
        y = yy, m = static_cast<unsigned>(mm), d = static_cast<unsigned>(dd);
        hasDate = true;
        i = 10;
        if (i < text.size() && (text[i] == 'T' || text[i] == ' ')) ++i;
    }
    if (i < text.size()) {
        int hh = 0, mi = 0;
        double ss = 0;
        const std::string rest(text.substr(i));
        // Hours and minutes are enough; missing seconds stay 0. Hours are not limited to a day:
        // "36:30" gives 131400 seconds.
        if (std::sscanf(rest.c_str(), "%d:%d:%lf", &hh, &mi, &ss) < 2) return false;
        seconds = hh * 3600.0 + mi * 60.0 + ss;
        hasTime = true;
    }
    return hasDate || hasTime;
}

// Goes by the suffix alone and does not open the file.
bool IsWorkbookFile(const std::string& path) {
    return DetectWorkbookFormat(path) != WorkbookFormat::None;
}

WorkbookFormat DetectWorkbookFormat(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == "xlsx" || suffix == "xlsm") return WorkbookFormat::Xlsx;
    if (suffix == "ods") return WorkbookFormat::Ods;
    if (suffix == "xls") return WorkbookFormat::Xls;
    return WorkbookFormat::None;
}

std::string ProtectedMessage() {
    return "The workbook is protected by a password.";
}

// A file in the compound binary format (OLE2) whose streams include "EncryptedPackage": how
// Office stores a workbook encrypted with a password ([MS-OFFCRYPTO] 2.3.4).
bool IsEncryptedPackage(const std::string& path, bool& compound) {
    // Tells the caller about the container signature even when the result is false, so that an
    // unencrypted binary workbook can be recognised. A file that cannot be opened leaves both
    // false and goes on to the reader its suffix selects.
    compound = false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(8);
    compound = head == QByteArray::fromHex("D0CF11E0A1B11AE1");
    if (!compound) return false;
    // The stream names sit in the directory sectors; a workbook small enough to be read at
    // all keeps them within its first megabytes.
    file.seek(0);
    const QByteArray bytes = file.read(std::int64_t{8} << 20);
    // The name is stored as UTF-16, two bytes a character, hence 32 bytes for 16 characters. The
    // length must be given, or the array would end at the first zero byte.
    const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    return bytes.contains(name);
}

WorkbookContents ListWorkbookSheets(const std::string& path, bool withSizes) {
    WorkbookContents out;
    bool compound = false;
    if (IsEncryptedPackage(path, compound)) {
        out.message = ProtectedMessage();
        return out;
    }
    const WorkbookFormat format = DetectWorkbookFormat(path);
    // The signature outweighs the suffix: a binary workbook named .xlsx still goes to the Xls
    // reader.
    if (compound || format == WorkbookFormat::Xls) return ListXlsSheets(path);
    if (format == WorkbookFormat::Ods) return ListOdsSheets(path, withSizes);
    // Also takes files whose suffix is not a known one.
    return ListXlsxSheets(path, withSizes);
}

SheetGrid ReadWorkbookSheet(const std::string& path, size_t sheet, const CellRange* range,
                            size_t maxRows) {
    bool compound = false;
    if (IsEncryptedPackage(path, compound)) {
        SheetGrid out;
        out.message = ProtectedMessage();
        return out;
    }
    const WorkbookFormat format = DetectWorkbookFormat(path);
    // The order of these tests must stay that of ListWorkbookSheets: `sheet` is an index into its
    // list and fits only if the same reader handles the file.
    if (compound || format == WorkbookFormat::Xls) return ReadXlsSheet(path, sheet, range, maxRows);
    if (format == WorkbookFormat::Ods) return ReadOdsSheet(path, sheet, range, maxRows);
    return ReadXlsxSheet(path, sheet, range, maxRows);
}

} // namespace statrix
