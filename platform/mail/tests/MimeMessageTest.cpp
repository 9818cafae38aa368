// The MIME message read back as a mail program would: headers, the text and every
// attachment byte for byte.
#include "platform/mail/MimeMessage.h"
#include "testing/MimeParts.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace mail {
namespace {

// Builds messages with buildMimeMessage and checks the bytes it returns, mostly by parsing them
// again with qvtest::parseMail and comparing the headers and parts with what went in. Raw line
// lengths are measured on the bytes themselves, since parsing hides where a line was broken.
// Attachments are real paths in a temporary directory, which must outlive the build call. The last
// test covers the failing path, where the result carries an error and no bytes.
std::string everyByte()
{
    std::string bytes;
    // Three rounds give 768 bytes, among them NUL, a bare LF and a bare CR, which a text
    // conversion would cut or rewrite.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes += static_cast<char>(b);
    return bytes;
}

TEST(MimeMessage, ReadsBackWithTextAndAttachmentsIntact)
{
    qvtest::TempDir dir;
    // The tail holds a dot alone on its line, the sequence that ends a message in SMTP.
    const std::string pdf = "%PDF-1.4\r\n" + everyByte() + "\r\n.\r\n";
    Message message;
    message.to = {"ann@example.org", "bob@example.org"};
    message.cc = {"cy@example.org"};
    message.subject = QStringLiteral("Quartalsbericht für Jürgen — a subject long enough to need "
                                     "more than one encoded word in its header");
    message.body = QStringLiteral("Zeile eins\nZeile zwei: Grüße\n.\nEnd");
    message.attachments = {QString::fromStdString(dir.write("r1.pdf", pdf)),
                           QString::fromStdString(dir.write("Über \"uns\".txt", "plain"))};

    const MimeResult mime = buildMimeMessage(message, QStringLiteral("qv@example.org"));
    ASSERT_TRUE(mime.error.isEmpty());
    const qvtest::ParsedMail mail = qvtest::parseMail(mime.bytes.toStdString());
    EXPECT_EQ(mail.header("From"), "qv@example.org");
    EXPECT_EQ(mail.header("To"), "ann@example.org, bob@example.org");
    EXPECT_EQ(mail.header("Cc"), "cy@example.org");
    EXPECT_EQ(qvtest::decodeHeaderText(mail.header("Subject")), message.subject.toStdString());
    EXPECT_EQ(mail.header("MIME-Version"), "1.0");
    EXPECT_FALSE(mail.header("Date").empty());
    // Text first, then the attachments in their given order; the indexing below needs all three.
    ASSERT_EQ(mail.parts.size(), 3u);
    // The body went in with bare LF and comes back with CRLF, while the lone dot stays single.
    EXPECT_EQ(mail.parts[0].body, "Zeile eins\r\nZeile zwei: Grüße\r\n.\r\nEnd");
    EXPECT_EQ(mail.parts[1].fileName, "r1.pdf");
    EXPECT_NE(mail.parts[1].headers.find("Content-Type: application/pdf"), std::string::npos);
    EXPECT_EQ(mail.parts[1].body, pdf);
    EXPECT_NE(mail.parts[2].headers.find("filename*=UTF-8''%C3%9Cber%20%22uns%22.txt"),
              std::string::npos);
    EXPECT_EQ(mail.parts[2].body, "plain");
    // Each step measures one line without its CRLF: in "ab\r\ncd\r\n" the first CRLF is at 2, so
    // the length is 2 and the next line starts at 4.
    for (qsizetype at = 0, next; (next = mime.bytes.indexOf("\r\n", at)) >= 0; at = next + 2)
        EXPECT_LE(next - at, 998) << "line too long";
}

// A list of recipients longer than a mail line may be is folded between addresses: a
// server breaks, cuts or refuses a longer line, which would change where the mail goes.
TEST(MimeMessage, ALongListOfRecipientsIsFoldedBetweenAddresses)
{
    // One address needs no fold; with three, "To: " and two 41-character addresses with their
    // separator already make 88 characters, over the 78 checked below.
    for (const int count : {1, 3, 60}) {
        SCOPED_TRACE(count);
        Message message;
        for (int i = 0; i < count; ++i) {
            message.to << QStringLiteral("recipient.number.%1@department.example.org").arg(i);
            message.cc << QStringLiteral("copy.number.%1@department.example.org").arg(i);
        }
        const MimeResult mime = buildMimeMessage(message, QStringLiteral("qv@example.org"));
        ASSERT_TRUE(mime.error.isEmpty());
        for (qsizetype at = 0, next; (next = mime.bytes.indexOf("\r\n", at)) >= 0; at = next + 2)
            EXPECT_LE(next - at, 78) << mime.bytes.mid(at, next - at).toStdString();
        const qvtest::ParsedMail mail = qvtest::parseMail(mime.bytes.toStdString());
        // Equality with the plain join shows that folding lost, split or reordered no address.
        EXPECT_EQ(mail.header("To"), message.to.join(QStringLiteral(", ")).toStdString());
        EXPECT_EQ(mail.header("Cc"), message.cc.join(QStringLiteral(", ")).toStdString());
    }
}

TEST(MimeMessage, AnAttachmentThatCannotBeReadIsAnError)
{
    qvtest::TempDir dir;
    Message message;
    message.attachments = {QString::fromStdString(dir.file("gone.pdf")),
                           QString::fromStdString(dir.path())};
    const MimeResult missing = buildMimeMessage(message, QStringLiteral("qv@example.org"));
    EXPECT_TRUE(missing.bytes.isEmpty());
    EXPECT_EQ(missing.error, QStringLiteral("The attachment '%1' cannot be read.")
                                 .arg(QString::fromStdString(dir.file("gone.pdf"))));
    // With the missing file gone, only the directory is left to cause the error.
    message.attachments.removeFirst();
    EXPECT_FALSE(buildMimeMessage(message, QStringLiteral("qv@example.org")).error.isEmpty())
        << "a directory is no attachment";
}

} // namespace
} // namespace mail
