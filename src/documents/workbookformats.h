// The readers of each workbook format behind workbook.h, and the date helpers they share.
#pragma once

#include "documents/workbook.h"

#include <string>
#include <string_view>

namespace statrix {

enum class WorkbookFormat { None, Xlsx, Ods, Xls };
WorkbookFormat DetectWorkbookFormat(const std::string& path);

std::string ProtectedMessage(); // "The workbook is protected by a password."

WorkbookContents ListXlsxSheets(const std::string& path, bool withSizes);
SheetGrid ReadXlsxSheet(const std::string& path, size_t sheet, const CellRange* range,
                        size_t maxRows);
WorkbookContents ListOdsSheets(const std::string& path, bool withSizes);
SheetGrid ReadOdsSheet(const std::string& path, size_t sheet, const CellRange* range,
                       size_t maxRows);
WorkbookContents ListXlsSheets(const std::string& path);
SheetGrid ReadXlsSheet(const std::string& path, size_t sheet, const CellRange* range,
                       size_t maxRows);

// The serial number of a civil date and time of day in either date system.
double SerialFromCivil(long year, unsigned month, unsigned day, double secondsOfDay,
                       bool system1904);
// Days from 1899-12-30 to a civil date (proleptic Gregorian calendar).
long DaysSince18991230(long year, unsigned month, unsigned day);
// "2024-03-15", "2024-03-15T14:30:00(.5)", "14:30:00": false when it is none of these.
bool ParseIsoDateTime(std::string_view text, long& year, unsigned& month, unsigned& day,
                      double& secondsOfDay, bool& hasDate, bool& hasTime);

} // namespace statrix
