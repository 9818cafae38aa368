#include "desk/logon/frmServerProp.h"

#include "desk/logon/AutomationText.h"
#include "desk/logon/CreateObject.h"
#include "desk/logon/ObjectOf.h"
#include "desk/logon/clsServer.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace desk {

namespace {

constexpr double kRowStep = 420;
constexpr double kFirstRow = 1200;
constexpr double kLoggedOffShrink = 1300;

int px(double twips)
{
    return ui::twipsToPixels(twips);
}

QFrame* rule(QWidget* parent, const char* name, double top)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(px(120), px(top), px(3840 - 240), px(30));
    return line;
}

} // namespace

frmServerProp::frmServerProp(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmServerProp"));
    setWindowTitle(QStringLiteral("Server Properties"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* picture = new QLabel(this);
    picture->setPixmap(ui::stockPicture(QStringLiteral("Server")).pixmap(px(480), px(480)));
    picture->setGeometry(px(240), px(240), px(480), px(480));
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("lblServerName"));
    name->setTextFormat(Qt::PlainText);
    name->setGeometry(px(960), px(360), px(2640), px(285));
    rule(this, "Line1", 960);
    addRow("IP Address:", "lblIPAddress", QString(), kFirstRow);
    addRow("Logon Port:", "lblLgnPort", QString(), kFirstRow + kRowStep);
    addRow("Server Port:", "lblRSPort", QString(), kFirstRow + 2 * kRowStep);
    addRow("Status:", "lblStatus", QString(), kFirstRow + 3 * kRowStep);
    addRow("User ID:", "lblUserID", QString(), kFirstRow + 4 * kRowStep);
    addRow("Authority:", "lblAuthority", QString(), kFirstRow + 5 * kRowStep);
    addRow("Department:", "lblDepartment", QString(), kFirstRow + 6 * kRowStep);
    rule(this, "Line3", 4200);
    rule(this, "Line4", 4230);
    btnOK_ = new QPushButton(QStringLiteral("&OK"), this);
    btnOK_->setObjectName(QStringLiteral("btnOK"));
    btnOK_->setDefault(true);
    btnOK_->setGeometry(px(1320), px(4560), px(1200), px(375));
    QObject::connect(btnOK_, &QPushButton::clicked, this, [this] { accept(); });
    setFixedSize(px(3840), px(5385));
}

frmServerProp::~frmServerProp() = default;

QLabel* frmServerProp::addRow(const char* caption, const char* name, const QString& text,
                              double top)
{
    auto* title = new QLabel(QString::fromLatin1(caption), this);
    title->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
    title->setGeometry(px(240), px(top), px(1320), px(285));
    auto* value = new QLabel(text, this);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextFormat(Qt::PlainText);
    value->setGeometry(px(1680), px(top), px(1920), px(285));
    return value;
}

QLabel& frmServerProp::label(const char* name) const
{
    return *findChild<QLabel*>(QString::fromLatin1(name));
}

bool frmServerProp::setServer(const std::shared_ptr<clsServer>& server)
{
    if (!server) return false;
    label("lblServerName").setText(server->Name());
    {
        com::ComPtr<qvlink::IClient> client;
        if (CreateClient(client)) {
            ui::MsgBox(QStringLiteral("QvBase is nothing"), ui::vbCritical,
                       QStringLiteral("Server Retrieve Error"), this);
            reject();
            return false;
        }
        com::Variant found;
        std::int32_t istat = -1;
        com::ComPtr<qvlink::IServerInfo> info;
        if (win::SUCCEEDED(client->GetServerInfo(toBstr(server->Name()).get(), &found, &istat)) &&
            istat == 0)
            info = objectOf<qvlink::IServerInfo>(found);
        // A registration that is no longer listed leaves the address and ports empty.
        if (info) {
            com::Bstr address;
            std::int32_t port = 0;
            if (win::SUCCEEDED(info->get_Address(address.out())))
                label("lblIPAddress").setText(fromBstr(address));
            if (win::SUCCEEDED(info->get_ReportServerPort(&port)))
                label("lblRSPort").setText(QString::number(port));
            if (win::SUCCEEDED(info->get_LogonServerPort(&port)))
                label("lblLgnPort").setText(QString::number(port));
        }
    }
    if (server->LoggedOn()) {
        label("lblStatus").setText(QStringLiteral("Logged On"));
        label("lblUserID").setText(server->userID());
        label("lblDepartment").setText(server->Department());
        switch (server->AuthorityLevel()) {
        case 0: label("lblAuthority").setText(QStringLiteral("Unknown")); break;
        case 1: label("lblAuthority").setText(QStringLiteral("Super Admin")); break;
        case 2: label("lblAuthority").setText(QStringLiteral("Department Admin")); break;
        case 3: label("lblAuthority").setText(QStringLiteral("User")); break;
        default: break;
        }
        return true;
    }
    label("lblStatus").setText(QStringLiteral("Logged Off"));
    for (const char* name : {"lblUserID", "lblAuthority", "lblDepartment"}) {
        label(name).hide();
        findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Caption"))->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(findChild<QFrame*>(QStringLiteral("Line3"))),
                       static_cast<QWidget*>(findChild<QFrame*>(QStringLiteral("Line4"))),
                       static_cast<QWidget*>(btnOK_)})
        w->move(w->x(), w->y() - px(kLoggedOffShrink));
    setFixedSize(width(), height() - px(kLoggedOffShrink));
    return true;
}

} // namespace desk
