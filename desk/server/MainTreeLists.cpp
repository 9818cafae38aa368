/*
 * Walks report profiles and report groups one name per call, with first opening the walk and later
 * calls carrying it on. The first profile always comes from a single client call; later ones are
 * served from the rows kept in Page, which is refilled when they run out. Without a page source
 * the steps go back to single client calls. reportGroupStep keeps no position of its own, so its
 * place in the list rests with the client.
 */
#include "desk/server/MainTreeLists.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/ReportProfilePage.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

ServerResult noLogon()
{
    return ServerResult(win::S_OK, kStatusNotFoundOrRefused);
}

} // namespace

struct ReportProfileList::Page {
    com::ComPtr<qvlink::IReportProfilePage> source;
    qvlink::NameRows rows;
    std::size_t at = 0;
};

ReportProfileList::ReportProfileList(const clsServer& server, QString group)
    : server_(server), group_(std::move(group)), page_(std::make_unique<Page>())
{
}

ReportProfileList::~ReportProfileList() = default;

ServerValue<ProfileListRow> ReportProfileList::step(bool first)
{
    qvlink::IClient* client = server_.ServerConnection();
    if (!client) return {noLogon(), {}};
    Page& page = *page_;
    // Right after the first step rows is empty and at is 0, so 0 == 0 fetches the first page here.
    // With 50 rows, the next fetch comes once at has reached 50.
    if (!first && page.source && page.at == page.rows.size()) {
        page.at = 0;
        ServerResult next =
            serverCall(page.source, &qvlink::IReportProfilePage::GetNextReportProfiles, &page.rows);
        if (win::FAILED(next.hr()) || next.istat() < 0) return {std::move(next), {}};
        // A page answered without a row is no end: the walk goes on one by one.
        if (page.rows.size() == 0) page.source.reset();
    }
    if (!first && page.source) {
        ProfileListRow row{fromUnits(page.rows.name(page.at)),
                           fromUnits(page.rows.description(page.at))};
        ++page.at;
        return {ServerResult(win::S_OK, 0), std::move(row)};
    }
    com::Variant vName;
    com::Variant vDescription;
    ServerResult result =
        first ? serverCall(client, &qvlink::IClient::GetFirstReportProfile, toBstr(group_).get(),
                           &vName, &vDescription)
              : serverCall(client, &qvlink::IClient::GetNextReportProfile, &vName, &vDescription);
    // Opening a walk looks for the page interface anew and drops rows left from an earlier walk,
    // which would otherwise be handed out as part of this one.
    if (first) {
        page.source = com::ComPtr<qvlink::IClient>(client).as<qvlink::IReportProfilePage>();
        page.rows.clear();
        page.at = 0;
    }
    ProfileListRow row;
    if (win::SUCCEEDED(result.hr()) && result.istat() >= 0)
        row = {textOf(vName), textOf(vDescription)};
    return {std::move(result), std::move(row)};
}

ServerValue<QString> reportGroupStep(const clsServer& server, bool first)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {noLogon(), QString()};
    com::Variant vName;
    ServerResult result =
        first ? serverCall(client, &qvlink::IClient::GetFirstGroup, &vName, com::Variant::missing())
              : serverCall(client, &qvlink::IClient::GetNextGroup, &vName);
    QString name;
    if (win::SUCCEEDED(result.hr()) && result.istat() >= 0) name = textOf(vName);
    return {std::move(result), std::move(name)};
}

} // namespace desk
