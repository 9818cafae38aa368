#pragma once
// What mailing search results reads of each version it opens: whether it may be mailed, the
// pages its hits are on, and the file that carries them. A call whose reply did not come
// ends the whole mailing, so each throws MailCallLost for it; every other failure comes back
// as no answer.
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

struct MailCallLost {
    std::int32_t number = 0;
    QString description;
};

// The version's right to be mailed, as the report window's Send As Email asks for it; a
// read that failed is no right.
[[nodiscard]] bool emailAllowed(const ReportVersionHandle& report);

// The index's pages that the criteria find, as "3,4,9"; "" when there are none; nothing when
// the index could not be opened or the walk did not reach the index's last hit.
[[nodiscard]] std::optional<QString> indexHitPages(const ReportVersionHandle& report,
                                                   std::int32_t indexNumber,
                                                   const SearchCriteriaCollectionHandle& criteria);

// The version's count of pages; nothing when it could not be read.
[[nodiscard]] std::optional<std::int32_t> pageCountOf(const ReportVersionHandle& report);
// The name of the PDF file the server keeps of the whole version, or of one page of it (the
// page made current first); "" for a version not stored as PDF; nothing when a call failed.
[[nodiscard]] std::optional<QString> wholeVersionPdf(const ReportVersionHandle& report);
[[nodiscard]] std::optional<QString> pagePdf(const ReportVersionHandle& report, std::int32_t page);
// The path of a file the server builds of the pages; "" when none was made.
[[nodiscard]] QString builtEmailFile(const ReportVersionHandle& report, const QString& pages);

} // namespace desk
