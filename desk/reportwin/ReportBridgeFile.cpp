// The report window's bridge file: the version shown, with the user's connection data,
// handed to another program through the cache directory.
#include "desk/common/clsBridgeFile.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/ReportBridgeCalls.h"
#include "desk/server/ReportVersionCalls.h"
#include "desk/server/VersionRecord.h"
#include "desk/server/clsServer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"

namespace desk {

QString frmReportView::WriteBridgeFile(const QString& pdfName)
{
    const ReportVersionHandle version = reportVersion();
    const clsServer* logon = Server().get();
    std::optional<ServerValue<QString>> profile;
    std::optional<ServerValue<std::int32_t>> number;
    if (version) {
        profile.emplace(versionProfileName(version));
        number.emplace(versionNumber(version));
    }
    const bool read = profile && number && allAnswered({&*profile, &*number});
    const auto fetch =
        read ? fetchVersionRecord(logon, profile->value(), number->value()) : VersionRecordFetch{};
    if (fetch.istat == -1 || !fetch.record) {
        reportFailure(QStringLiteral("GetReportVersion Failure"), ui::vbOKOnly | ui::vbCritical,
                      QStringLiteral("Fatal Error"));
        close();
        return {};
    }
    const VersionRecord& record = *fetch.record;
    // The program the file is handed to acts on the level and id it finds there: values that
    // could not be read are not written as 0, and no file is written.
    const auto level = logonAuthorityLevel(logon);
    const auto clientId = logonClientId(logon);
    if (!allAnswered({&level, &clientId})) {
        reportFailure(QStringLiteral("The logon's authority level or client id could not be read: "
                                     "no bridge file was written."),
                      ui::vbOKOnly | ui::vbCritical, QStringLiteral("Fatal Error"));
        return {};
    }
    clsBridgeFile bridge;
    bridge.version = QString::number(record.Version);
    bridge.Profile = record.ReportName;
    bridge.Server = Server()->Name();
    bridge.ArchLabel = record.ArchiveLabel;
    bridge.PDFName = pdfName;
    bridge.userID =
        ui::GetSetting(Server()->Name(), QStringLiteral("Userid"), QStringLiteral("Empty"));
    bridge.CatalogDate = record.CatalogDate;
    bridge.CatalogTime = record.CatalogTime;
    bridge.ReportDate = record.ReportDate;
    bridge.ReportTime = record.ReportTime;
    bridge.ReportSize = QString::number(record.FileSize);
    bridge.AuthLevel = level.value();
    bridge.ClientID = clientId.value();
    if (!bridge.SaveValues()) return {};
    return bridge.TempName();
}

} // namespace desk
