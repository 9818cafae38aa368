/*
 * Reads and sets list selections by item text, and calls the demo server through a client's
 * automation interface, either the caller's or that of a second logon, so a test can change the
 * catalogue behind an open dialog.
 */
#include "desk/access/tests/AccessDemoTest.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/users/UserDialogs.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <gtest/gtest.h>

namespace desk::test {

QStringList namesOf(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

void select(QListWidget& list, const QStringList& names)
{
    // Each row is set either way, which clears an earlier selection; a name the list lacks is
    // passed over without a failure.
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setSelected(names.contains(list.item(row)->text()));
}

com::ComPtr<qvlink::IReportVersion> invoiceOf(qvlink::IClient& client)
{
    com::Variant report;
    // Starts at -1 so that a call which never writes the status does not read as 0, success.
    std::int32_t istat = -1;
    EXPECT_EQ(client.OpenReport(toBstr(QStringLiteral("INVOICE")).get(), 24, &report, &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    return objectOf<qvlink::IReportVersion>(report);
}

bool AccessDemoTest::deletedElsewhere(const QString& name, bool pageAccessGroup)
{
    const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    qvlink::IClient* client = connectionOf(other);
    if (!client) return false;
    std::int32_t istat = -1;
    const com::Bstr id = toBstr(name);
    const win::HRESULT hr = pageAccessGroup ? client->DeleteSecurityGroup(id.get(), &istat)
                                            : client->DeleteUserProfile(id.get(), &istat);
    // Both must hold: the call itself can succeed while a nonzero istat reports that the deletion
    // was refused.
    return !win::FAILED(hr) && istat == 0;
}

} // namespace desk::test
