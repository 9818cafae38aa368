#pragma once
// The Master Index Search dialog's logic: one master index of one server, its fields in the
// shared criteria grid (one-field: any number of rows joined by AND or OR, each with its
// operator; multi-field: one row a field under one operator), the named filters the grid's
// rows are stored in while the dialog is loaded, the operator remembered per user and
// server, and the search that Browse builds from the filter shown: one criterion a row, or
// one key pattern over every field.
#include "desk/criteria/CriteriaGrid.h"
#include "desk/search/MasterIndexKey.h"
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

// A named filter of the dialog: the master index it searches and the criteria of its rows,
// kept only while the dialog is loaded.
struct MasterIndexFilter {
    // Nothing while the filter has no criteria.
    SearchCriteriaCollectionHandle IndexSearchColl;
    QString FilterName;
    QString IndexName;
};

class frmMasterIndexSearchLogic {
public:
    // The state of the filter shown.
    enum : std::int16_t { InUse = 0, Untouched = 1, JustCreated = 2 };
    static const QString NewFilterEntry;

    frmMasterIndexSearchLogic();

    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setCurrentMasterIndex(const QString& name) { CurrentMasterIndex_ = name; }

    // Boxes go through this (the message-box service by default); the owner is the dialog.
    std::function<int(const QString& text, int style, const QString& title)> box;

    // Reads the definition, its fields and the operator setting, and shows filter 1; false
    // (after its box) when the dialog unloads at once.
    [[nodiscard]] bool Load();

    // The filter list, and a choice in it (which runs its Click handling).
    [[nodiscard]] const QStringList& filterEntries() const { return filterEntries_; }
    [[nodiscard]] std::int32_t filterSelected() const { return filterSelected_; }
    [[nodiscard]] QString filterText() const;
    void selectFilter(std::int32_t entry);

    void btnClear_Click();
    void btnRemoveRow_Click();
    void btnDeleteFilter_Click();
    // Help, Cancel and the other commands that only end the editing state.
    void commandRun() { grid_.EditorOpen = false; }
    // The grid receives the focus: the first time, the editor of its current cell opens; a
    // click opens the editor of the cell it lands on instead, which becomes current.
    void gridGotFocus(bool byMouse);

    // Stores the grid's rows as the filter's criteria; false (after its box) when there is
    // no such filter, no collection can be made or a value fails its check.
    bool StoreFilterCriteria();
    // The search of the filter shown; false after its box.
    [[nodiscard]] bool BuildSearchCriteria();
    // Browse up to the key browse: the value being typed stored, the search built and at
    // least one key matching; true when the key browse opens.
    [[nodiscard]] bool prepareBrowse();

    CriteriaGrid& grid() { return grid_; }
    const CriteriaGrid& grid() const { return grid_; }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return server_; }
    [[nodiscard]] const MasterIndexDefHandle& definition() const { return definition_; }
    [[nodiscard]] const SearchCriteriaCollectionHandle& searchCriteria() const
    {
        return searchCriteria_;
    }
    [[nodiscard]] const QString& masterIndexName() const { return masterIndexName_; }
    [[nodiscard]] bool noticeVisible() const { return noticeVisible_; }
    [[nodiscard]] bool removeRowEnabled() const { return removeRowEnabled_; }
    [[nodiscard]] const QString& CurrentOperator() const { return CurrentOperator_; }
    [[nodiscard]] const QString& CurrentFilter() const { return CurrentFilter_; }
    [[nodiscard]] std::int16_t FilterState() const { return FilterState_; }
    [[nodiscard]] const std::vector<MasterIndexFilter>& filters() const { return filters_; }
    // Set when a failed check moved the grid's current cell: the grid takes the focus.
    bool focusGrid = false;

private:
    [[nodiscard]] std::int32_t fieldCount() const { return fieldCount_; }
    [[nodiscard]] MasterIndexFilter* filterNamed(const QString& name);
    [[nodiscard]] const MasterIndexField* fieldNamed(const QString& name) const;
    [[nodiscard]] SearchCriteriaCollectionHandle createSearchCriteria() const;
    int show(const QString& text, int style, const QString& title = QString()) const;
    void LoadFieldsAndOperators();
    void cbMasterIndexFilter_Click();
    void NewFilter();
    void SetDefaultCriteria(MasterIndexFilter& filter) const;
    void DropUntouchedFilter();
    void RemoveFilterAt(std::int32_t entry);
    void ClearFilter();
    void cutBackGrid();
    void editorOpened(GridEditor editor);
    void operatorChosen(GridEditor editor);
    void editorClosed(GridEditor editor);
    [[nodiscard]] bool mayEdit() const;

    std::shared_ptr<clsServer> server_;
    QString CurrentMasterIndex_;
    MasterIndexDefHandle definition_;
    QString masterIndexName_;
    std::int32_t fieldCount_ = 0;
    std::vector<MasterIndexField> fields_;
    std::vector<MasterIndexFilter> filters_;
    QString CurrentFilter_;
    std::int16_t FilterState_ = InUse;
    QString CurrentOperator_ = QStringLiteral("=");
    QString section_;
    bool firstFocus_ = true;
    bool noticeVisible_ = false;
    bool removeRowEnabled_ = false;
    // The last store refused a value: Browse does not search until a store succeeds.
    bool storeRefused_ = false;
    QStringList filterEntries_;
    std::int32_t filterSelected_ = -1;
    SearchCriteriaCollectionHandle searchCriteria_;
    CriteriaGrid grid_;
};

} // namespace desk
