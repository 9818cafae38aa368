#pragma once
// The Master Index Versions window's logic: the report versions that carry one master index
// key, one row a hit in the server's order, and the opening of one of them at its hits in a
// report window, searched by the key's fields; and the selected rows as the output of search
// results prints and mails them.
#include "desk/search/MasterIndexKey.h"
#include "desk/search/ResultRow.h"
#include "desk/server/Handles.h"
#include "desk/server/SearchCriteria.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

class frmMasterIndexVersionLogic {
public:
    // The list's columns, in order.
    static const QStringList Headers;
    enum Column : int {
        Report = 0,
        Catalogued = 1,
        InfoField1 = 2,
        InfoField2 = 3,
        Version = 4,
        Index = 5
    };

    frmMasterIndexVersionLogic();

    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    void setMasterIndex(MasterIndexDefHandle index) { index_ = std::move(index); }
    void setSearchKey(const QString& key) { SearchKey_ = key; }
    [[nodiscard]] const std::shared_ptr<clsServer>& server() const { return server_; }
    [[nodiscard]] const MasterIndexDefHandle& masterIndex() const { return index_; }
    [[nodiscard]] const QString& SearchKey() const { return SearchKey_; }

    // Boxes go through this (the message-box service by default).
    std::function<int(const QString& text, int style)> box;
    // Where the key criteria of an opened version are made (QvLink's class by default).
    std::function<SearchCriteriaCollectionHandle()> newCriteria = newSearchCriteria;

    // Lists the hits; false (after its box) when an input is missing and the window unloads.
    [[nodiscard]] bool Load();
    // One row a hit: its texts by column.
    [[nodiscard]] const std::vector<QStringList>& rows() const { return rows_; }

    // Opens the version of the row (0-based) at its hits, through the program's report
    // window; a row that cannot be opened gives its box and opens nothing.
    void Open(std::int32_t row);

    // Before the rows (0-based) are acted on by their version numbers: true when each still
    // names the version it shows. Otherwise a box says why and false comes back: a version
    // out of date or deleted elsewhere reads the hits again (then `listRead` runs); a lookup
    // that failed is reported through `unanswered`, and the list stays.
    [[nodiscard]] bool stillListed(const std::vector<std::int32_t>& rows,
                                   const std::function<void(const ResultRow&)>& unanswered);
    // Runs after the hits were read again.
    std::function<void()> listRead;

    // The rows (0-based, in list order) as printing and mailing take them: each selects the
    // hits of its own index under key criteria made afresh when its turn comes; a key whose
    // fields cannot be read gives "Error getting Master Index Field." and passes the row over.
    [[nodiscard]] std::vector<ResultRow> resultRows(const std::vector<std::int32_t>& rows) const;

private:
    std::shared_ptr<clsServer> server_;
    MasterIndexDefHandle index_;
    QString SearchKey_;
    std::vector<QStringList> rows_;
    // Each row's catalogue date and time, as the hit gave them.
    std::vector<versions::VersionStamp> stamps_;
};

} // namespace desk
