/*
 * Compile-time DISPIDs, grouped in one namespace per QvLink interface because a number has meaning
 * only on the interface that defines it. A caller picks the namespace by the kind of object it
 * holds, then invokes the number through that object's IDispatch. The constants share one type, so
 * the compiler accepts a number from the wrong namespace and the call reaches another member or
 * none. They must therefore match the server's type library exactly, and renaming a constant
 * changes no call while renumbering it does.
 */
#pragma once
// The members of QvLink's objects that the control calls, by the DISPIDs of QvLink's type
// library. The control binds late to whatever object its host hands it, so it needs these
// numbers and nothing else of the library.
#include "platform/com/Types.h"

namespace lens {

namespace version { // IReportVersion
inline constexpr com::DISPID PageCount = 2;
inline constexpr com::DISPID GetFirstIndexDef = 5;
inline constexpr com::DISPID GetNextIndexDef = 6;
inline constexpr com::DISPID Version = 9;
inline constexpr com::DISPID Profile = 10;
inline constexpr com::DISPID OpenIndex = 12;
inline constexpr com::DISPID TextSearch = 13;
// Walking pages and walking index pages use separate numbers in the same order (first, next,
// previous, last), nine apart: 15 to 18 here, 24 to 27 below. The direct jumps break that pattern,
// with GetPage at 31 and GetIndexPage at 28.
inline constexpr com::DISPID GetFirstPage = 15;
inline constexpr com::DISPID GetNextpage = 16;
inline constexpr com::DISPID GetPrevPage = 17;
inline constexpr com::DISPID GetLastPage = 18;
inline constexpr com::DISPID GetFirstIndexPage = 24;
inline constexpr com::DISPID GetNextIndexPage = 25;
inline constexpr com::DISPID GetPrevIndexPage = 26;
inline constexpr com::DISPID GetLastIndexPage = 27;
inline constexpr com::DISPID GetIndexPage = 28;
inline constexpr com::DISPID GetPage = 31;
inline constexpr com::DISPID FormOverlay = 32;
// These seven appearance numbers run 20 below the profile's, so FontName is 33 here and 53 there.
// FormOverlay does not follow: it is 32 here and 12 there.
inline constexpr com::DISPID FontName = 33;
inline constexpr com::DISPID FontSize = 34;
inline constexpr com::DISPID FontBold = 35;
inline constexpr com::DISPID OverlayX = 36;
inline constexpr com::DISPID OverlayY = 37;
inline constexpr com::DISPID OverlayWidth = 38;
inline constexpr com::DISPID OverlayHeight = 39;
} // namespace version

namespace reportpage { // IReportPage
// The members shared with an index page have other numbers there: Data is 1 here but 5 there, and
// on an index page 1 is Column. Code that handles both kinds of page must choose the set by the
// page it holds.
inline constexpr com::DISPID Data = 1;
inline constexpr com::DISPID Number = 3;
inline constexpr com::DISPID Offset = 4;
inline constexpr com::DISPID GetAnnotation = 5;
inline constexpr com::DISPID SaveAnnotation = 6;
inline constexpr com::DISPID DeleteAnnotation = 7;
} // namespace reportpage

namespace indexpage { // IIndexPage
inline constexpr com::DISPID Column = 1;
inline constexpr com::DISPID Row = 2;
inline constexpr com::DISPID Data = 5;
inline constexpr com::DISPID Number = 7;
inline constexpr com::DISPID Offset = 8;
inline constexpr com::DISPID FieldLength = 9;
// The three annotation members keep the order of a report page's, five higher: 10, 11 and 12
// against 5, 6 and 7.
inline constexpr com::DISPID GetAnnotation = 10;
inline constexpr com::DISPID SaveAnnotation = 11;
inline constexpr com::DISPID DeleteAnnotation = 12;
} // namespace indexpage

namespace indexdef { // IIndexDef
inline constexpr com::DISPID IndexNumber = 3;
inline constexpr com::DISPID Name = 4;
inline constexpr com::DISPID GetFirstIndexField = 14;
inline constexpr com::DISPID GetNextIndexField = 15;
inline constexpr com::DISPID GetFirstTestField = 16;
inline constexpr com::DISPID GetNextTestField = 17;
inline constexpr com::DISPID Type = 18;
} // namespace indexdef

namespace indexfld { // IIndexFld
// The order here is Column, Length, Line, whereas a test field has Line, Column, Length, so
// position numbers can't be carried from one to the other.
inline constexpr com::DISPID Column = 1;
inline constexpr com::DISPID Length = 2;
inline constexpr com::DISPID Line = 3;
inline constexpr com::DISPID Name = 4;
inline constexpr com::DISPID Type = 5;
inline constexpr com::DISPID OrderNum = 7;
inline constexpr com::DISPID Level = 9;
} // namespace indexfld

namespace testfld { // ITestFld
inline constexpr com::DISPID TrueTest = 1;
inline constexpr com::DISPID Literal = 2;
inline constexpr com::DISPID Line = 3;
inline constexpr com::DISPID Column = 4;
inline constexpr com::DISPID Length = 5;
inline constexpr com::DISPID TestType = 6;
inline constexpr com::DISPID Frequency = 8;
inline constexpr com::DISPID Name = 9;
} // namespace testfld

namespace reportid { // IReportId
inline constexpr com::DISPID IDName = 1;
inline constexpr com::DISPID Row = 3;
inline constexpr com::DISPID Column = 4;
inline constexpr com::DISPID Length = 5;
} // namespace reportid

namespace profile { // IReportProfile
inline constexpr com::DISPID PcRptName = 1;
inline constexpr com::DISPID DateRow = 4;
inline constexpr com::DISPID DateColumn = 5;
inline constexpr com::DISPID DateLength = 6;
inline constexpr com::DISPID TimeRow = 7;
inline constexpr com::DISPID TimeColumn = 8;
inline constexpr com::DISPID TimeLength = 9;
inline constexpr com::DISPID FormOverlay = 12;
// A separator dragged in definition mode is stored here when a profile is set. Stored values are
// read within 0 to 32767: 40000 reads as 32767 and -3 as 0.
inline constexpr com::DISPID HeaderRows = 13;
inline constexpr com::DISPID FooterRows = 14;
inline constexpr com::DISPID FontName = 53;
inline constexpr com::DISPID FontSize = 54;
inline constexpr com::DISPID FontBold = 55;
// Position and size are kept in 96-DPI units, not screen pixels: a width of 120 pixels on a
// 120-DPI screen is stored as 96. A changed overlay file sets all four back to 0, which gives the
// picture its natural size.
inline constexpr com::DISPID OverlayX = 56;
inline constexpr com::DISPID OverlayY = 57;
inline constexpr com::DISPID OverlayWidth = 58;
inline constexpr com::DISPID OverlayHeight = 59;
// Listed out of numeric order: 43 to 46 follow 59, so look through the whole namespace before
// taking a number as unused.
inline constexpr com::DISPID GetFirstIndexDefinition = 43;
inline constexpr com::DISPID GetNextIndexDefinition = 44;
inline constexpr com::DISPID GetFirstReportIdentifier = 45;
inline constexpr com::DISPID GetNextReportIdentifier = 46;
} // namespace profile

namespace exporttemplate { // IExportTemplate
inline constexpr com::DISPID Description = 3;
inline constexpr com::DISPID FlagQuote = 7;
inline constexpr com::DISPID QuoteChar = 8;
inline constexpr com::DISPID SepChar = 9;
inline constexpr com::DISPID FlagCollapseData = 13;
// One higher than the profile's pair (14 and 15 against 13 and 14), so the profile's FooterRows
// number would reach HeaderRows on a template.
inline constexpr com::DISPID HeaderRows = 14;
inline constexpr com::DISPID FooterRows = 15;
inline constexpr com::DISPID GetFirstExportField = 20;
inline constexpr com::DISPID GetNextExportField = 21;
inline constexpr com::DISPID ExportHeadings = 22;
} // namespace exporttemplate

namespace exportfield { // IExportField
inline constexpr com::DISPID FieldNumber = 1;
inline constexpr com::DISPID ColumnName = 2;
inline constexpr com::DISPID FieldLevel = 4;
inline constexpr com::DISPID FlagRepeatData = 6;
inline constexpr com::DISPID Line = 7;
inline constexpr com::DISPID Column = 8;
inline constexpr com::DISPID Width = 9;
inline constexpr com::DISPID GetFirstTestField = 14;
inline constexpr com::DISPID GetNextTestField = 15;
} // namespace exportfield

namespace exporttest { // IExportTestField
inline constexpr com::DISPID FieldName = 2;
inline constexpr com::DISPID TestForTrue = 3;
inline constexpr com::DISPID TestValue = 4;
inline constexpr com::DISPID FieldLevel = 5;
inline constexpr com::DISPID TestType = 6;
// The position numbers 7, 8 and 9 equal those of an export field, but the numbers below them
// differ in meaning: 2 is FieldName here and ColumnName there.
inline constexpr com::DISPID Line = 7;
inline constexpr com::DISPID Column = 8;
inline constexpr com::DISPID Width = 9;
} // namespace exporttest

} // namespace lens
