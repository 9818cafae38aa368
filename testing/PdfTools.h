#pragma once
// Reading PDF output in tests with poppler-utils (pdfinfo, pdftotext).
#include <QString>

namespace qvtest {

// The "Pages:" pdfinfo reports, -1 when the file cannot be read as PDF.
int pdfPageCount(const QString& path);
// The text of every page, in reading order (pdftotext -layout); pages end with a form feed.
QString pdfText(const QString& path);

} // namespace qvtest
