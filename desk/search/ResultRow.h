#pragma once
// One selected row of a search result list, as printing and mailing the results read it:
// the version to open, the texts its boxes name, and the pages of the version the search
// found. A custom index row names one page; a master index row names its index and the
// criteria of the key, whose hits are the pages.
#include "desk/common/VersionStamp.h"
#include "desk/server/Handles.h"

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
    SearchCriteriaCollectionHandle criteria;
};

using PageSelection = std::variant<OnePage, IndexHits>;

// Why a row names no pages, its box shown: the row is passed over, or the whole run ends at
// it (what failed, reading the master index's fields, fails every row after it alike).
enum class NoPages { PassOver, EndRun };
using RowPages = std::variant<PageSelection, NoPages>;

struct ResultRow {
    QString reportName;
    // The version as the list shows it; a row whose text is no whole number is not opened.
    QString versionText;
    // Named in the box of a version that cannot be opened.
    QString openDetail;
    // Named in the box of a row that gives no attachment.
    QString attachmentDetail;
    // Asked once, when the row's turn comes, so that each row gets criteria of its own.
    std::function<RowPages()> pages;
    // The catalogue date and time the list showed for the version; nothing for a row that
    // shows none (a custom index script may leave the column out), whose number is taken as
    // it stands.
    std::optional<versions::VersionStamp> stamp = {};
    // The stamp is a script's text, in a form the script chose (a custom index row).
    bool stampWrittenByScript = false;
};

// The row's pages; a row that cannot name them is passed over.
[[nodiscard]] RowPages pagesOf(const ResultRow& row);

// The box of a row whose version cannot be opened: "Error opening Report: " and the report,
// the version text and the open detail, separated by ", ".
[[nodiscard]] QString cannotOpenText(const ResultRow& row);

} // namespace desk
