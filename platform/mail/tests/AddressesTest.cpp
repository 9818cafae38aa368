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

// An address goes whole into an RCPT command (at most 512 characters) and a header line (at
// most 998): one longer than a mail server must take (254 characters, 64 before the "@") is
// refused, in words that say so, rather than
// sent as an over-long command or line.
TEST(Addresses, AnAddressLongerThanAServerMustTakeIsRefusedWithWords)
{
    const auto address = [](qsizetype local, qsizetype domain) {
        return QString(local, u'a') + u'@' + QString(domain - 4, u'b') + QStringLiteral(".org");
    };
    const struct {
        QString address;
        bool valid;
    } rows[] = {
        {address(64, 189), true},   // 254 in all
        {address(65, 20), false},   // 65 before the "@"
        {address(64, 190), false},  // 255 in all
        {address(10, 1489), false}, // a 1500-character address
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address.size());
        EXPECT_EQ(isValidAddress(row.address), row.valid);
        EXPECT_EQ(isWireAddress(wireAddress(row.address)), row.valid);
        if (row.valid) continue;
        EXPECT_EQ(notAnAddressText(row.address),
                  QStringLiteral("The mail address '") + row.address.left(60) +
                      QStringLiteral("...' is too long: a mail address has at most 254 "
                                     "characters, 64 of them before the \"@\"."));
    }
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
