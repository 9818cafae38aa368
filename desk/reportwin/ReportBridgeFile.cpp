// The report window's bridge file: the version shown, with the user's connection data,
// handed to another program through the cache directory.
#include "desk/common/AutomationText.h"
#include "desk/common/VersionRecord.h"
#include "desk/common/clsBridgeFile.h"
#include "desk/common/clsServer.h"
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Settings.h"

namespace desk {

QString frmReportView::WriteBridgeFile(const QString& pdfName)
{
    qvlink::IReportVersion* version = Report();
    qvlink::IClient* client = Server() ? Server()->ServerConnection() : nullptr;
    com::Bstr profile;
    std::int32_t number = 0;
    const bool read = version && win::SUCCEEDED(version->get_profile(profile.out())) &&
                      win::SUCCEEDED(version->get_Version(&number));
    const auto fetch =
        read ? fetchVersionRecord(client, fromBstr(profile), number) : VersionRecordFetch{};
    if (fetch.istat == -1 || !fetch.record) {
        ask(QStringLiteral("GetReportVersion Failure"), ui::vbOKOnly | ui::vbCritical,
            QStringLiteral("Fatal Error"));
        close();
        return {};
    }
    const VersionRecord& record = *fetch.record;
    std::int32_t level = 0, clientId = 0;
    (void)client->get_AuthorityLevel(&level);
    (void)client->get_ClientID(&clientId);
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
    bridge.AuthLevel = level;
    bridge.ClientID = clientId;
    if (!bridge.SaveValues()) return {};
    return bridge.TempName();
}

} // namespace desk
