#pragma once
// The lists the main window's tree is merged from, walked one name a step: the report
// profiles of a group (or of the server) with their descriptions, and the report groups.
// Each step answers with the result of the call that made it; a status below 0 ends the
// walk.
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace desk {

class clsServer;

struct ProfileListRow {
    QString name;
    QString description;
};

// The report profiles of a group ("" for every profile of the server). After the first, a
// Client that hands out the rest of its page in one call is asked once a page: a tree of many
// thousand profiles no longer makes and frees two texts of the library's for each.
class ReportProfileList {
public:
    ReportProfileList(const clsServer& server, QString group);
    ReportProfileList(const ReportProfileList&) = delete;
    ReportProfileList& operator=(const ReportProfileList&) = delete;
    ~ReportProfileList();

    // The first profile, or the one after the last step's; without a logon a status of -1.
    [[nodiscard]] ServerValue<ProfileListRow> step(bool first);

private:
    struct Page;
    const clsServer& server_;
    QString group_;
    std::unique_ptr<Page> page_;
};

// The first report group, or the one after the last step's; without a logon a status of -1.
[[nodiscard]] ServerValue<QString> reportGroupStep(const clsServer& server, bool first);

} // namespace desk
