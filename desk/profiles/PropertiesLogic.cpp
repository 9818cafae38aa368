#include "desk/profiles/PropertiesLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ServerCall.h"
#include "desk/common/VersionRecord.h"
#include "desk/common/clsServer.h"
#include "platform/com/Variant.h"

#include <optional>

namespace desk {

DialogLoad frmReportProfilePropLogic::Load()
{
    labels_.clear();
    if (RptProfile_.isEmpty()) return DialogLoad::close();
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    const auto failure = [client](const ServerResult* result = nullptr) {
        return DialogLoad::close(ui::MessageBoxRequest{
            failureText(QStringLiteral("Get Report Definition Failure"), result, client),
            ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")});
    };
    if (!client) return failure();
    com::Variant fetched;
    // "Not there" and "refused" read alike here, and both are this box: nothing is shown
    // and nothing said gone.
    const ServerResult got = serverCall(client, &qvlink::IClient::GetReportDefinition,
                                        toBstr(RptProfile_).get(), &fetched);
    const auto profile = answeredObject<qvlink::IReportProfile>(got, fetched);
    if (!profile) return failure();
    // A property that does not answer is never shown as the profile's: the first closes the
    // dialog with the failure box.
    std::optional<ServerResult> unread;
    const auto text = [&](com::HRESULT (qvlink::IReportProfile::*get)(com::BSTR*)) {
        auto read = serverRead(profile, get);
        if (read.answered()) return read.take();
        if (!unread) unread.emplace(std::move(read));
        return QString();
    };
    using P = qvlink::IReportProfile;
    labels_[QStringLiteral("lblProfileName")] = RptProfile_;
    labels_[QStringLiteral("lblDescription")] = text(&P::get_Description);
    labels_[QStringLiteral("lblServerName")] = server_->Name();
    labels_[QStringLiteral("lblArchGroup")] = text(&P::get_ArchGroup);
    const bool purge = text(&P::get_AutoPurge) == QLatin1String("Y");
    labels_[QStringLiteral("lblAutoPurge")] = purge ? QStringLiteral("Yes") : QStringLiteral("No");
    std::int32_t value = 0;
    if (auto read = serverRead(profile, &P::get_AutoPurgeValue); read.answered())
        value = read.value();
    else if (!unread)
        unread.emplace(std::move(read));
    const QString option = text(&P::get_AutoPurgeOption);
    labels_[QStringLiteral("lblAutoPurgeValue")] =
        purge ? QString::number(value) : QStringLiteral("N/A");
    labels_[QStringLiteral("lblAutoPurgeOption")] = !purge ? QString()
                                                    : option == QLatin1String("1")
                                                        ? QStringLiteral("Versions")
                                                        : QStringLiteral("Days");
    labels_[QStringLiteral("lblOverlay")] = text(&P::get_FormOverlay);
    labels_[QStringLiteral("lblSepOnly")] = text(&P::get_RepSepOnly) == QLatin1String("Y")
                                                ? QStringLiteral("Yes")
                                                : QStringLiteral("No");
    if (unread) {
        labels_.clear();
        return failure(&*unread);
    }
    return DialogLoad::show();
}

DialogLoad frmVersionPropLogic::Load()
{
    labels_.clear();
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    const auto fetch = fetchVersionRecord(client, RptProfile_, version_);
    // A record that did not come back is shown as a failure too: there is nothing to show.
    if (fetch.istat == -1 || !fetch.record)
        return DialogLoad::close(failureBox(QStringLiteral("GetReportVersion Failure"), client,
                                            ui::vbOKOnly | ui::vbCritical,
                                            QStringLiteral("Fatal Error")));
    const VersionRecord& r = *fetch.record;
    labels_[QStringLiteral("lblVersion")] = QString::number(r.Version);
    labels_[QStringLiteral("lblProfileName")] = r.ReportName;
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
