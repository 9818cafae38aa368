#pragma once
// The index search dialogs as the report window opens them (installed by desk/app): the
// browse of one index's values and the index filter dialog. Each is modal over its owner and
// answers what the user chose; a cancelled one answers Ok false and changes nothing. And the
// master index search the main window opens.
#include "desk/common/Opener.h"
#include "desk/server/Handles.h"
#include "desk/server/clsIndexFilterInfo.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace desk {

class clsServer;

struct IndexBrowseRequest {
    QWidget* owner = nullptr;
    ReportVersionHandle version{};
    IndexDefHandle index{};
    // Nothing lists every value of the index.
    SearchCriteriaCollectionHandle criteria{};
};

struct IndexBrowseResult {
    bool Ok = false;
    // The picked value's offset, which the viewer's GoToIndexPage takes; 0 until a pick.
    std::int32_t IndexOffset = 0;
    // "F", "L" or "M": the picked row first, last or between; "" until a pick.
    QString Location;
};

struct IndexFilterRequest {
    QWidget* owner = nullptr;
    ReportVersionHandle version{};
    // The caller's filters; the dialog works on a copy.
    std::vector<clsIndexFilterInfo> filters{};
    // A filter's name, an index's name or anything else ("Page Number") to preselect.
    QString filterName{};
    // Taken once, as the same object, by the first new filter made.
    SearchCriteriaCollectionHandle seed{};
};

struct IndexFilterResult {
    bool Ok = false;
    // With Ok: the edited filters, the filter in force (or the index's name without one) and
    // the offset of a value picked through Browse (0 without).
    std::vector<clsIndexFilterInfo> filters{};
    QString filterName{};
    std::int32_t IndexOffset = 0;
};

Opener<IndexBrowseResult(const IndexBrowseRequest&)>& indexBrowseDialog();
Opener<IndexFilterResult(const IndexFilterRequest&)>& indexFilterDialog();

// The search of the master index of that name, modal over `owner` and entered in the
// register of open windows while it runs. A search that went on to the versions of a key
// stays loaded (hidden) after the call and comes back when that window closes.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name)>&
masterIndexSearchDialog();

} // namespace desk
