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
        // Letters outside ASCII: before the "@" only a server offering SMTPUTF8 takes them;
        // a domain goes out in its IDNA form.
        {"j\xc3\xb6rg@example.org", false},
        {"ann@b\xc3\xbc"
         "cher.example",
         true},
        {"ann@\xe2\x80\xae.example", false}, // no IDNA form
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidAddress(QString::fromUtf8(c.address)), c.valid) << c.address;
    EXPECT_EQ(firstInvalidAddress({"a@x.org", "bad", "worse"}), QStringLiteral("bad"));
    EXPECT_TRUE(firstInvalidAddress({"a@x.org"}).isEmpty());
}

TEST(Addresses, OnlyADomainOutsideAsciiChangesOnTheWire)
{
    const struct {
        const char* typed;
        const char* wire;
    } cases[] = {
        {"ann@example.org", "ann@example.org"},
        {"Ann@Example.ORG", "Ann@Example.ORG"},
        {"ann@b\xc3\xbc"
         "cher.example",
         "ann@xn--bcher-kva.example"},
        {"ann@M\xc3\xbcnchen.de", "ann@xn--mnchen-3ya.de"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wireAddress(QString::fromUtf8(c.typed)), QString::fromUtf8(c.wire)) << c.typed;
}

} // namespace
} // namespace mail
