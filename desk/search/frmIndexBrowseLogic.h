#pragma once
// The Index Browse window's logic: the values of one index of an open version that the
// criteria let through, one row a value with one text a field, and the value picked.
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

class QWidget;

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace desk {

struct IndexValueRow {
    QStringList texts; // one a field, in field order
    std::int32_t offset = 0;
};

class frmIndexBrowseLogic {
public:
    frmIndexBrowseLogic();

    void setVersion(ReportVersionHandle version) { version_ = std::move(version); }
    void setReportIndex(IndexDefHandle index) { index_ = std::move(index); }
    // The window the reading of the values shows its progress over.
    void setOwner(QWidget* owner) { owner_ = owner; }
    void setSearchCollection(SearchCriteriaCollectionHandle criteria)
    {
        criteria_ = std::move(criteria);
    }

    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] std::int32_t IndexOffset() const { return IndexOffset_; }
    [[nodiscard]] const QString& Location() const { return Location_; }

    // Boxes go through this (the message-box service by default).
    std::function<int(const QString& text, int style)> box;

    // Reads the columns and every matching value; false (after its box) when the window
    // closes at once.
    [[nodiscard]] bool Load();
    [[nodiscard]] const QStringList& headers() const { return headers_; }
    [[nodiscard]] const std::vector<IndexValueRow>& rows() const { return rows_; }

    // OK or a double-click on the row at `row` (0-based; -1 none) that is or is not selected;
    // true when a value was picked and the window hides.
    [[nodiscard]] bool pick(std::int32_t row, bool selected);
    void Cancel() { Ok_ = false; }

    // A field's text as the list shows it, from its slice of the index value.
    [[nodiscard]] static QString shownText(const QString& slice, std::int32_t type);

private:
    QWidget* owner_ = nullptr;
    ReportVersionHandle version_;
    IndexDefHandle index_;
    SearchCriteriaCollectionHandle criteria_;
    bool Ok_ = false;
    std::int32_t IndexOffset_ = 0;
    QString Location_;
    QStringList headers_;
    std::vector<IndexValueRow> rows_;
};

} // namespace desk
