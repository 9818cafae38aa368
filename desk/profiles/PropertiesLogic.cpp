#include "desk/profiles/PropertiesLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/VersionRecord.h"
#include "desk/common/clsServer.h"
#include "platform/com/Variant.h"

namespace desk {

DialogLoad frmReportProfilePropLogic::Load()
{
    labels_.clear();
    if (RptProfile_.isEmpty()) return DialogLoad::close();
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    com::Variant fetched;
    std::int32_t istat = -1;
    com::ComPtr<qvlink::IReportProfile> profile;
    if (client &&
        win::SUCCEEDED(client->GetReportDefinition(toBstr(RptProfile_).get(), &fetched, &istat)) &&
        istat >= 0)
        profile = objectOf<qvlink::IReportProfile>(fetched);
    if (!profile)
        return DialogLoad::close(
            ui::MessageBoxRequest{QStringLiteral("Get Report Definition Failure"),
                                  ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")});
    const auto text = [&](com::HRESULT (qvlink::IReportProfile::*get)(com::BSTR*)) {
        com::Bstr value;
        (void)(profile.get()->*get)(value.out());
        return fromBstr(value);
    };
    using P = qvlink::IReportProfile;
    labels_[QStringLiteral("lblProfileName")] = RptProfile_;
    labels_[QStringLiteral("lblDescription")] = text(&P::get_Description);
    labels_[QStringLiteral("lblServerName")] = server_->Name();
    labels_[QStringLiteral("lblArchGroup")] = text(&P::get_ArchGroup);
    const bool purge = text(&P::get_AutoPurge) == QLatin1String("Y");
    labels_[QStringLiteral("lblAutoPurge")] = purge ? QStringLiteral("Yes") : QStringLiteral("No");
    std::int32_t value = 0;
    (void)profile->get_AutoPurgeValue(&value);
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
    return DialogLoad::show();
}

DialogLoad frmVersionPropLogic::Load()
{
    labels_.clear();
    const auto fetch =
        fetchVersionRecord(server_ ? server_->ServerConnection() : nullptr, RptProfile_, version_);
    // A record that did not come back is shown as a failure too: there is nothing to show.
    if (fetch.istat == -1 || !fetch.record)
        return DialogLoad::close(ui::MessageBoxRequest{QStringLiteral("GetReportVersion Failure"),
                                                       ui::vbOKOnly | ui::vbCritical,
                                                       QStringLiteral("Fatal Error")});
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
