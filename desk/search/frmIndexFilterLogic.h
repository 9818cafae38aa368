#pragma once
// The Index Filters dialog's logic: the version's indexes, the named filters of the chosen
// index (a copy of the caller's, so that Cancel loses nothing), the filter shown in the
// criteria grid, and what OK, Browse, Delete Filter and a rename do to them. The two lists
// are kept here as entries with a selection; the filter list's text can also be typed
// (the typed text renames the filter shown).
#include "desk/criteria/CriteriaGrid.h"
#include "desk/server/Handles.h"
#include "desk/server/clsIndexFilterInfo.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace desk {

class frmIndexFilterLogic {
public:
    // The current filter's FilterState.
    enum : std::int16_t { Kept = 0, Empty = 1, New = 2 };
    static const QString NewFilterEntry;

    frmIndexFilterLogic();

    void setVersion(ReportVersionHandle version) { version_ = std::move(version); }
    // Copies the caller's filters, each with a copy of its criteria.
    void setIndexFilterCollection(const std::vector<clsIndexFilterInfo>& filters);
    [[nodiscard]] const std::vector<clsIndexFilterInfo>& IndexFilterCollection() const
    {
        return filters_;
    }
    void setIndexFilterName(const QString& name) { IndexFilterName_ = name; }
    [[nodiscard]] const QString& IndexFilterName() const { return IndexFilterName_; }
    void setCriteriaColl(SearchCriteriaCollectionHandle seed) { seed_ = std::move(seed); }
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] std::int32_t IndexOffset() const { return IndexOffset_; }

    // Boxes go through this (the message-box service by default); the owner is the dialog.
    std::function<int(const QString& text, int style, const QString& title)> box;
    // The dialog over which the index value browse opens.
    QWidget* owner = nullptr;

    // Reads the indexes and preselects; false when the dialog closes at once.
    [[nodiscard]] bool Load();

    // The index list and the filter list.
    [[nodiscard]] const QStringList& indexEntries() const { return indexEntries_; }
    [[nodiscard]] std::int32_t indexSelected() const { return indexSelected_; }
    [[nodiscard]] const QStringList& filterEntries() const { return filterEntries_; }
    [[nodiscard]] std::int32_t filterSelected() const { return filterSelected_; }
    [[nodiscard]] const QString& filterText() const { return filterText_; }
    // A choice in a list, which runs its Click handling.
    void selectIndex(std::int32_t entry);
    void selectFilter(std::int32_t entry);
    // Typing in the filter box: no entry is selected while its text is typed.
    void typeFilterName(const QString& text);

    void cbIndex_Click();
    void cbIndexFilter_Click();
    // The rename; false when it was refused and the focus goes back into the filter box.
    bool cbIndexFilter_LostFocus();
    // The focus comes to one of the two lists.
    void listGotFocus();
    // Any other control takes the focus or is clicked.
    void otherControlActive();
    // True when the dialog hides itself (Ok).
    [[nodiscard]] bool btnOK_Click();
    [[nodiscard]] bool btnBrowse_Click();
    void btnDelete_Click();
    void btnCancel_Click() { Ok_ = false; }

    void NewFilter();
    void DropEmptyFilter();
    void DeleteFilterAt(std::int32_t entry);
    bool RebuildCriteria();

    CriteriaGrid& grid() { return grid_; }
    const CriteriaGrid& grid() const { return grid_; }
    [[nodiscard]] const QString& CurrentIndex() const { return CurrentIndex_; }
    [[nodiscard]] const QString& CurrentFilter() const { return CurrentFilter_; }
    [[nodiscard]] std::int16_t FilterState() const { return FilterState_; }

private:
    [[nodiscard]] clsIndexFilterInfo* filterNamed(const QString& name);
    [[nodiscard]] IndexDefHandle indexNamed(const QString& name) const;
    // The position of the index of that name in the index list, or -1.
    [[nodiscard]] qsizetype indexEntryOf(const QString& name) const;
    [[nodiscard]] SearchCriteriaCollectionHandle newCriteria() const;
    [[nodiscard]] QString currentIndexText() const;
    int show(const QString& text, int style, const QString& title = QString()) const;

    ReportVersionHandle version_;
    std::vector<clsIndexFilterInfo> filters_;
    std::vector<std::pair<QString, IndexDefHandle>> IndexDefs_;
    QString IndexFilterName_;
    SearchCriteriaCollectionHandle seed_;
    bool Ok_ = false;
    std::int32_t IndexOffset_ = 0;
    QString CurrentIndex_;
    QString CurrentFilter_;
    std::int16_t FilterState_ = Kept;
    QStringList indexEntries_;
    std::int32_t indexSelected_ = -1;
    QStringList filterEntries_;
    std::int32_t filterSelected_ = -1;
    QString filterText_;
    CriteriaGrid grid_;
};

} // namespace desk
