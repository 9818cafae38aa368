#pragma once
// One selected row of a search result list, as printing and mailing the results read it:
// the version to open, the texts its boxes name, and the pages of the version the search
// found. A custom index row names one page; a master index row names its index and the
// criteria of the key, whose hits are the pages.
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace desk {

struct OnePage {
    std::int32_t page = 0;
};

struct IndexHits {
    std::int32_t indexNumber = 0;
    com::ComPtr<qvlink::ISearchCriteriaCollection> criteria;
};

using PageSelection = std::variant<OnePage, IndexHits>;

struct ResultRow {
    QString reportName;
    // The version as the list shows it; a row whose text is no whole number is not opened.
    QString versionText;
    // Named in the box of a version that cannot be opened.
    QString openDetail;
    // Named in the box of a row that gives no attachment.
    QString attachmentDetail;
    // Asked once, when the row's turn comes, so that each row gets criteria of its own.
    // Nothing when the row's pages cannot be named; the row has then shown why.
    std::function<std::optional<PageSelection>()> pages;
};

// The box of a row whose version cannot be opened: "Error opening Report: " and the report,
// the version text and the open detail, separated by ", ".
[[nodiscard]] QString cannotOpenText(const ResultRow& row);

} // namespace desk
