/*
 * Fetches a report profile or a report version through the server's connection and turns it into
 * display texts keyed by label name. Each Load empties the map first, so a second run cannot leave
 * texts of the first behind. It then returns either a show result with the map filled or a close
 * result with the map empty.
 */
#include "desk/profiles/PropertiesLogic.h"

#include "desk/server/FailureBox.h"
#include "desk/server/VersionRecord.h"
#include "desk/server/clsServer.h"
#include "desk/server/ProfileDefinitionCalls.h"
#include "desk/server/ProfileMembers.h"

#include <optional>

namespace desk {

DialogLoad frmReportProfilePropLogic::Load()
{
    labels_.clear();
    if (RptProfile_.isEmpty()) return DialogLoad::close();
    const auto client = server_ ? server_->ServerConnection() : nullptr;
    // The result is optional so that failures without a server answer at hand, such as no
    // connection, can use the same box.
    const auto failure = [client](const ServerResult* result = nullptr) {
        return DialogLoad::close(ui::MessageBoxRequest{
            failureText(QStringLiteral("Get Report Definition Failure"), result, client),
            ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")});
    };
    if (!client) return failure();
    // "Not there" and "refused" read alike here, and both are this box: nothing is shown
    // and nothing said gone.
    auto got = fetchReportDefinition(server_.get(), RptProfile_);
    // A fetch that was not answered becomes an empty handle, so the one test below covers it and
    // an answer without a profile.
    const ReportProfileHandle profile = got.answered() ? got.take() : ReportProfileHandle();
    if (!profile) return failure();
    // A property that does not answer is never shown as the profile's: the first closes the
    // dialog with the failure box.
    std::optional<ServerResult> unread;
    // Gives an empty text for a failed read and keeps only the first failure in unread. The reads
    // that follow still run, and the empty text is not shown because the whole map is dropped at
    // the end.
    const auto text = [&](ProfileText member) {
        auto read = readProfileText(profile, member);
        if (read.answered()) return read.take();
        if (!unread) unread.emplace(std::move(read));
        return QString();
    };
    labels_[QStringLiteral("lblProfileName")] = RptProfile_;
    labels_[QStringLiteral("lblDescription")] = text(ProfileText::Description);
    labels_[QStringLiteral("lblServerName")] = server_->Name();
    labels_[QStringLiteral("lblArchGroup")] = text(ProfileText::ArchGroup);
    // Only an exact "Y" counts as yes; a blank or any other text gives "No".
    const bool purge = text(ProfileText::AutoPurge) == QLatin1String("Y");
    labels_[QStringLiteral("lblAutoPurge")] = purge ? QStringLiteral("Yes") : QStringLiteral("No");
    std::int32_t value = 0;
    // Read even when purging is off, so a failure here closes the dialog in that case too.
    if (auto read = readProfileNumber(profile, ProfileNumber::AutoPurgeValue); read.answered())
        value = read.value();
    else if (!unread)
        unread.emplace(std::move(read));
    const QString option = text(ProfileText::AutoPurgeOption);
    // With purge on, a value of 30 and option "1" show as "30" and "Versions"; any other option
    // shows "Days". With purge off the value reads "N/A" and the option stays blank, whatever the
    // profile holds in them.
    labels_[QStringLiteral("lblAutoPurgeValue")] =
        purge ? QString::number(value) : QStringLiteral("N/A");
    labels_[QStringLiteral("lblAutoPurgeOption")] = !purge ? QString()
                                                    : option == QLatin1String("1")
                                                        ? QStringLiteral("Versions")
                                                        : QStringLiteral("Days");
    labels_[QStringLiteral("lblOverlay")] = text(ProfileText::FormOverlay);
    labels_[QStringLiteral("lblSepOnly")] = text(ProfileText::RepSepOnly) == QLatin1String("Y")
                                                ? QStringLiteral("Yes")
                                                : QStringLiteral("No");
    // Tested once after all reads. The map is cleared so that labels() does not hand out a partly
    // read profile.
    if (unread) {
        labels_.clear();
        return failure(&*unread);
    }
    return DialogLoad::show();
}

DialogLoad frmVersionPropLogic::Load()
{
    labels_.clear();
    const auto client = server_ ? server_->ServerConnection() : nullptr;
    // A status of -1 and an absent record are separate signs of failure, and either one closes the
    // dialog.
    const auto fetch = fetchVersionRecord(client, RptProfile_, version_);
    // A record that did not come back is shown as a failure too: there is nothing to show.
    if (fetch.istat == -1 || !fetch.record)
        return DialogLoad::close(failureBox(QStringLiteral("GetReportVersion Failure"), client,
                                            ui::vbOKOnly | ui::vbCritical,
                                            QStringLiteral("Fatal Error")));
    const VersionRecord& r = *fetch.record;
    labels_[QStringLiteral("lblVersion")] = QString::number(r.Version);
    labels_[QStringLiteral("lblProfileName")] = r.ReportName;
    // The description comes from the caller, not from the fetched record, and is blank if the
    // caller set none.
    labels_[QStringLiteral("lblDescription")] = RptProfileDesc_;
    labels_[QStringLiteral("lblServerName")] = server_->Name();
    labels_[QStringLiteral("lblArchLabel")] = r.ArchiveLabel;
    labels_[QStringLiteral("lblCatDate")] = r.CatalogDate;
    labels_[QStringLiteral("lblCatTime")] = r.CatalogTime;
    labels_[QStringLiteral("lblReportDate")] = r.ReportDate;
    labels_[QStringLiteral("lblReportTime")] = r.ReportTime;
    labels_[QStringLiteral("lblReportSize")] = versionSizeText(r.FileSize);
    return DialogLoad::show();
}

} // namespace desk
