#pragma once
// The Master Index Browse dialog's logic: the master index keys that match a search, twenty a
// page, paged from either end through the one key position the server's connection keeps,
// each key cut into its fields as the list shows them, and the key picked.
#include "desk/search/MasterIndexKey.h"
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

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
    void setMasterIndex(MasterIndexDefHandle index) { index_ = std::move(index); }
    void setSearchCollection(SearchCriteriaCollectionHandle criteria)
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
    // None once a step failed on a lost connection: every page command would fail the same.
    [[nodiscard]] const PageButtons& buttons() const;

    // OK or a double-click with the row at `row` selected (-1: none); true when a key was
    // picked and the dialog hides.
    [[nodiscard]] bool pick(std::int32_t row);
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] const QString& SearchKey() const { return SearchKey_; }

private:
    enum class Fill {
        Filled,    // the page shows what the direction brought
        Unchanged, // the page and the buttons are as they were, after a box
        Unloads,   // the dialog unloads, after a box
    };
    enum class KeyStep { Key, End, Failed };

    [[nodiscard]] Fill FillPage(Direction direction);
    [[nodiscard]] bool firstFill();
    // The master index is as Load read it; otherwise its box was shown.
    [[nodiscard]] bool stillAsRead();
    // One key in the direction. A step that failed is no key and no end: the position stays
    // on the key it was on, and `stepFailure_` says why.
    [[nodiscard]] KeyStep step(Direction direction, QString& key);
    void reportStepFailure();

    std::shared_ptr<clsServer> server_;
    MasterIndexDefHandle index_;
    SearchCriteriaCollectionHandle criteria_;
    QString name_;
    std::vector<MasterIndexField> fieldsRead_;
    QStringList headers_;
    std::vector<MasterKeyRow> rows_;
    PageButtons buttons_;
    // The row of the page shown that the connection's key position rests on: -1 just before
    // the first row, the number of rows just after the last (a step back that failed leaves
    // it there); the next page command moves it to the page's end in its direction first.
    std::ptrdiff_t at_ = 0;
    bool Ok_ = false;
    QString SearchKey_;
    QString stepFailure_;
    bool connectionLost_ = false;
};

} // namespace desk
