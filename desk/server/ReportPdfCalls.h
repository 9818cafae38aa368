#pragma once
// A version stored as PDF through the gateway: whether it is one, the PDF file the server
// fetches into the cache directory, and the password that came with it.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

namespace desk {

[[nodiscard]] ServerValue<bool> versionIsPdf(const ReportVersionHandle& version);

enum class VersionPdf {
    Whole,     // the version's whole document
    ShownPage, // its current page alone
};
// The name of the file in the cache directory; "" when the server gave none.
[[nodiscard]] ServerValue<QString> versionPdfFile(const ReportVersionHandle& version,
                                                  VersionPdf which);

struct PdfPassword {
    bool given = false;
    QString text;
};
[[nodiscard]] ServerValue<PdfPassword> versionPdfPassword(const ReportVersionHandle& version);

} // namespace desk
