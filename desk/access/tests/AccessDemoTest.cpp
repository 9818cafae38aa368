#include "desk/access/tests/AccessDemoTest.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Variant.h"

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
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setSelected(names.contains(list.item(row)->text()));
}

com::ComPtr<qvlink::IReportVersion> invoiceOf(qvlink::IClient& client)
{
    com::Variant report;
    std::int32_t istat = -1;
    EXPECT_EQ(client.OpenReport(toBstr(QStringLiteral("INVOICE")).get(), 24, &report, &istat),
              win::S_OK);
    EXPECT_EQ(istat, 0);
    return objectOf<qvlink::IReportVersion>(report);
}

} // namespace desk::test
