#include "desk/search/frmMasterIndexVersionLogic.h"

#include "desk/common/Common.h"
#include "desk/search/ResultRowCheck.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/SearchMasterIndexCurrent.h"
#include "desk/server/SearchMasterKeys.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

#include <initializer_list>
#include <limits>

namespace desk {

namespace {

// The size given to the report window for a version opened from a hit.
constexpr std::int64_t kVersionSize = 200000;

const QString kFieldNotRead = QStringLiteral("Error getting Master Index Field.");

struct HitRow {
    QStringList texts;
    versions::VersionStamp stamp;
};

HitRow rowOf(const MasterIndexMatch& hit)
{
    return HitRow{{Common::WithoutTrailingBlanks(hit.profile),
                   hit.dateOfCatalog.trimmed() + u' ' + hit.timeOfCatalog.trimmed(), hit.reportDate,
                   hit.reportTime, QString::number(hit.version), QString::number(hit.indexNumber)},
                  {hit.dateOfCatalog, hit.timeOfCatalog}};
}

// A column's text as a 32-bit number; nothing for any other text.
std::optional<std::int32_t> numberOf(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

const QStringList frmMasterIndexVersionLogic::Headers = {
    QStringLiteral("Report"),       QStringLiteral("Catalog Date & Time"),
    QStringLiteral("Info Field 1"), QStringLiteral("Info Field 2"),
    QStringLiteral("Version"),      QStringLiteral("Index")};

frmMasterIndexVersionLogic::frmMasterIndexVersionLogic()
    : box([](const QString& text, int style) { return ui::MsgBox(text, style); })
{
}

bool frmMasterIndexVersionLogic::Load()
{
    const auto refuse = [this](const char* text) {
        if (box) box(QString::fromLatin1(text), ui::vbOKOnly | ui::vbCritical);
        return false;
    };
    if (!server_) return refuse("Internal error, Server is required.");
    if (!index_) return refuse("Internal error, MasterIndexDef is required.");
    if (SearchKey_.isEmpty())
        return refuse("Internal error, SearchCollection or SearchKey is required.");
    const ui::BusyCursor busy(ui::vbHourglass);
    rows_.clear();
    stamps_.clear();
    if (!server_->ServerConnection()) return true;
    const CallRoute route(server_->ServerConnection());
    const auto name = masterIndexName(index_);
    if (name.failed()) {
        if (box)
            box(failureText(QStringLiteral("The name of the master index could not be read."), name,
                            route),
                ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // The hits of a master index deleted or changed since the search read it would be none,
    // or those of a key laid out otherwise: the window says so and does not open. Fields that
    // could not be read leave that unknown, so the window does not open either.
    const auto read = masterIndexFields(index_);
    if (!read) {
        if (box) box(kFieldNotRead, ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    if (const auto changed = masterIndexGoneOrChanged(*server_, name.value(), *read)) {
        if (box) box(*changed, ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    const auto step = masterIndexMatches(*server_, name.value(), SearchKey_);
    for (const MasterIndexMatch& hit : step.value().matches) {
        HitRow row = rowOf(hit);
        rows_.push_back(std::move(row.texts));
        stamps_.push_back(std::move(row.stamp));
    }
    const bool hitUnread = step.value().matchUnread;
    // The list shows the hits found before the connection failed, and says the rest is
    // missing.
    if (hitUnread) {
        if (box)
            box(failureText(QStringLiteral("A version of this key could not be read: the list "
                                           "shows the versions read before it."),
                            route),
                ui::vbOKOnly | ui::vbCritical);
    } else if (step.outcome() == ServerOutcome::NotReceived) {
        if (box)
            box(failureText(QStringLiteral("The versions of this key could not all be read from "
                                           "the server: the list shows the versions read before "
                                           "the failure."),
                            step, route),
                ui::vbOKOnly | ui::vbCritical);
    }
    return true;
}

bool frmMasterIndexVersionLogic::stillListed(
    const std::vector<std::int32_t>& rows, const std::function<void(const ResultRow&)>& unanswered)
{
    const auto say = [this](const QString& text, int style) {
        if (box) box(text, style);
    };
    switch (checkResultRows(resultRows(rows), server_.get(), say,
                            QStringLiteral("The list will be read again."), unanswered)) {
    case RowsOnServer::Listed: return true;
    case RowsOnServer::Unanswered: return false;
    case RowsOnServer::Changed: break;
    }
    // The hits of the key as the server now lists them: a version moved or archived again
    // is listed under its new number, one deleted no more. A master index changed or deleted
    // meanwhile leaves no hits: the list shows none rather than rows that act on nothing.
    (void)Load();
    if (listRead) listRead();
    return false;
}

void frmMasterIndexVersionLogic::Open(std::int32_t row)
{
    if (row < 0 || row >= static_cast<std::int32_t>(rows_.size()) || !index_) return;
    if (!stillListed({row}, [this](const ResultRow&) {
            if (box) box(QStringLiteral("Error opening Report"), ui::vbOKOnly);
        }))
        return;
    const QStringList& texts = rows_[static_cast<std::size_t>(row)];
    const std::int16_t pointer = ui::screenMousePointer();
    // A number that does not fit would open another version than the row shows.
    const auto version = numberOf(texts.at(Version));
    const auto indexNumber = numberOf(texts.at(Index));
    SearchCriteriaCollectionHandle criteria;
    bool built = false;
    {
        const ui::BusyCursor busy(ui::vbHourglass);
        if (version && indexNumber && newCriteria) criteria = newCriteria();
        built = criteria && BuildKeyCriteria(index_, SearchKey_, criteria);
    }
    if (!criteria) {
        if (box) box(QStringLiteral("Error opening Report"), ui::vbOKOnly);
        return;
    }
    if (!built) {
        if (box) box(kFieldNotRead, ui::vbOKOnly | ui::vbCritical);
        return;
    }
    openReportWindow()({.server = server_,
                        .reportName = texts.at(Report),
                        .version = *version,
                        .openIndex = false,
                        .indexNumber = *indexNumber,
                        .searchCriteria = criteria,
                        .versionSize = kVersionSize,
                        .mousePointer = pointer});
}

std::vector<ResultRow>
frmMasterIndexVersionLogic::resultRows(const std::vector<std::int32_t>& rows) const
{
    std::vector<ResultRow> result;
    for (const std::int32_t row : rows) {
        if (row < 0 || row >= static_cast<std::int32_t>(rows_.size())) continue;
        const QStringList& texts = rows_[static_cast<std::size_t>(row)];
        ResultRow out;
        out.reportName = texts.at(Report);
        out.versionText = texts.at(Version);
        out.openDetail = texts.at(InfoField1);
        out.attachmentDetail = texts.at(InfoField1);
        out.stamp = stamps_[static_cast<std::size_t>(row)];
        out.pages = [index = index_, key = SearchKey_, make = newCriteria, say = box,
                     indexText = texts.at(Index), cannotOpen = cannotOpenText(out)]() -> RowPages {
            const auto report = [&say](const QString& text, int style, NoPages then) {
                if (say) say(text, style);
                return then;
            };
            // Each row its own collection: the status window and the mail keep what they
            // are handed until the next row.
            const auto indexNumber = numberOf(indexText);
            SearchCriteriaCollectionHandle criteria;
            if (indexNumber && index && make) criteria = make();
            if (!criteria) return report(cannotOpen, ui::vbOKOnly, NoPages::PassOver);
            // The master index's fields no row can do without.
            if (!BuildKeyCriteria(index, key, criteria))
                return report(kFieldNotRead, ui::vbOKOnly | ui::vbCritical, NoPages::EndRun);
            return IndexHits{*indexNumber, criteria};
        };
        result.push_back(std::move(out));
    }
    return result;
}

} // namespace desk
