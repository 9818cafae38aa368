#pragma once
// The Master Index Browse dialog's logic: the master index keys that match a search, twenty a
// page, paged from either end through the one key position the server's connection keeps,
// each key cut into its fields as the list shows them, and the key picked.
#include "desk/common/clsServer.h"
#include "desk/search/MasterIndexKey.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace desk {

struct MasterKeyRow {
    QStringList texts; // one a field, in field order
    QString tag;       // the whole key without its trailing blanks
};

class frmMasterIndexBrowseLogic {
public:
    enum Direction : std::int32_t { None = 0, First = 1, Next = 2, Previous = 3, Last = 4 };
    static constexpr std::int32_t PageSize = 20;

    frmMasterIndexBrowseLogic();

    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setMasterIndex(com::ComPtr<qvlink::IMasterIndexDef> index) { index_ = std::move(index); }
    void setSearchCollection(com::ComPtr<qvlink::ISearchCriteriaCollection> criteria)
    {
        criteria_ = std::move(criteria);
    }

    // Boxes go through this (the message-box service by default).
    std::function<int(const QString& text, int style)> box;

    // Builds the columns and shows the first page; false (after its box) when the dialog
    // unloads at once.
    [[nodiscard]] bool Load();
    // The page commands; false (after its box) when the dialog unloads.
    [[nodiscard]] bool FirstPage();
    [[nodiscard]] bool NextPage();
    [[nodiscard]] bool PrevPage();
    [[nodiscard]] bool LastPage();

    [[nodiscard]] const QStringList& headers() const { return headers_; }
    [[nodiscard]] const std::vector<MasterKeyRow>& rows() const { return rows_; }
    struct PageButtons {
        bool first = true, prev = true, next = true, last = true;
        friend bool operator==(const PageButtons&, const PageButtons&) = default;
    };
    [[nodiscard]] const PageButtons& buttons() const { return buttons_; }

    // OK or a double-click with the row at `row` selected (-1: none); true when a key was
    // picked and the dialog hides.
    [[nodiscard]] bool pick(std::int32_t row);
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] const QString& SearchKey() const { return SearchKey_; }

private:
    [[nodiscard]] bool FillPage(Direction direction);
    [[nodiscard]] bool firstFill();
    // The master index is as Load read it; otherwise its box was shown.
    [[nodiscard]] bool stillAsRead();
    [[nodiscard]] std::int32_t step(Direction direction, com::Variant& key);

    std::shared_ptr<clsServer> server_;
    com::ComPtr<qvlink::IMasterIndexDef> index_;
    com::ComPtr<qvlink::ISearchCriteriaCollection> criteria_;
    QString name_;
    std::vector<MasterIndexField> fieldsRead_;
    QStringList headers_;
    std::vector<MasterKeyRow> rows_;
    PageButtons buttons_;
    Direction lastDirection_ = None;
    std::int32_t keyCount_ = 0;
    bool Ok_ = false;
    QString SearchKey_;
    // The description of the first server call of a fill that failed as a call.
    QString callError_;
};

} // namespace desk
