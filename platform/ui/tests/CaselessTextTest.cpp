// The quick comparison without regard to case gives the order the general one gives, for
// plain names and for names with characters beyond ASCII at any place.
#include "platform/ui/CaselessText.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(CaselessText, OrdersAsTheGeneralComparisonWithoutRegardToCase)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"", "a"},
        {"PAYROLL", "payroll"},
        {"Payroll", "PAYROLL2"},
        {"a", "B"},
        {"_", "a"},
        {"_", "A"},
        {"[", "a"},
        {"Z", "a"},
        {"P0000009", "p0000010"},
        {QStringLiteral("Zo\u00EB"), QStringLiteral("zO\u00CB")},
        {QStringLiteral("\u00E9t\u00E9"), QStringLiteral("ETE")},
        {QStringLiteral("ab\u00C9"), QStringLiteral("AB\u00E9x")},
        {QStringLiteral("ab\u00C9"), QStringLiteral("ABe")},
        {QStringLiteral("stra\u00DFe"), QStringLiteral("STRASSE")},
        {QStringLiteral("x\U0001D400"), QStringLiteral("X\U0001D401")},
        {QStringLiteral("\u0130"), QStringLiteral("i")},
    };
    for (const auto& [a, b] : cases) {
        EXPECT_EQ(sign(compareCaseless(a, b)), sign(a.compare(b, Qt::CaseInsensitive)))
            << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(sign(compareCaseless(b, a)), sign(b.compare(a, Qt::CaseInsensitive)))
            << b.toStdString() << " / " << a.toStdString();
    }
}

} // namespace
} // namespace ui
