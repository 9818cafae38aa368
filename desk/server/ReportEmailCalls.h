#pragma once
// The server's side of mailing pages of a version: the attachment it makes in the cache
// directory.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

namespace desk {

// How the server makes a text or PDF attachment of a version's pages.
struct EmailAttachment {
    bool pdf = true;
    bool fitToPage = false;
    bool landscape = false;
    bool overlay = false;
    // As the server reads it: "1-12", "3", "2,5-7".
    QString range;
};

// The attachment's file name; "" when none was made.
[[nodiscard]] ServerValue<QString> emailAttachment(const ReportVersionHandle& version,
                                                   const EmailAttachment& attachment);
// The pages of a version stored as PDF, cut from its own document.
[[nodiscard]] ServerValue<QString> pdfRangeAttachment(const ReportVersionHandle& version,
                                                      const QString& range);

} // namespace desk
