// Recipients as typed: what may reach a header or an SMTP command and what may not.
#include "platform/mail/Addresses.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

TEST(Addresses, SplitAtCommasAndSemicolons)
{
    EXPECT_EQ(splitAddresses(QStringLiteral(" a@x.org, b@y.org;;c@z.org ;")),
              (QStringList{"a@x.org", "b@y.org", "c@z.org"}));
    EXPECT_TRUE(splitAddresses(QStringLiteral(" , ; ")).isEmpty());
}

TEST(Addresses, OnlyBareAddressesAreValid)
{
    struct Case {
        const char* address;
        bool valid;
    };
    const Case cases[] = {
        {"ann@example.org", true},
        {"first.last+tag@mail.example.org", true},
        {"ann", false},
        {"@example.org", false},
        {"ann@", false},
        {"ann@b@example.org", false},
        {"ann smith@example.org", false},
        {"ann@example.org\r\nRCPT TO:<eve@example.org>", false},
        {"Ann <ann@example.org>", false},
        {"-oQ/tmp/x@example.org", false}, // would read as a sendmail option
        {"ann@example.org>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
    EXPECT_EQ(firstInvalidAddress({"a@x.org", "bad", "worse"}), QStringLiteral("bad"));
    EXPECT_TRUE(firstInvalidAddress({"a@x.org"}).isEmpty());
}

} // namespace
} // namespace mail
