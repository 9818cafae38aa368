#include "platform/mail/MimeMessage.h"

#include "platform/mail/Addresses.h"
#include "platform/win/OrdinaryFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace mail {

namespace {

constexpr qsizetype kEncodedWordBytes = 45; // 60 base64 characters per encoded word

bool isPlainHeaderText(const QString& text)
{
    if (text.size() > 70) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return !text.contains(QLatin1String("=?"));
}

QString withoutLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + "\r\n";
    return out;
}

QByteArray withCrLf(const QString& text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal.toUtf8().replace("\n", "\r\n");
}

QByteArray contentType(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return "application/pdf";
    if (suffix == QLatin1String("txt")) return "text/plain";
    return "application/octet-stream";
}

// A file name parameter: quoted when plain, else in the RFC 2231 form.
QByteArray fileNameParameter(const char* name, const QString& fileName)
{
    bool plain = true;
    for (const QChar c : fileName)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('"') ||
            c == QLatin1Char('\\'))
            plain = false;
    if (plain) return QByteArray(name) + "=\"" + fileName.toLatin1() + "\"";
    return QByteArray(name) + "*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

// An address header, folded between two addresses where a line would pass 78 characters:
// a server breaks, cuts or refuses a line longer than a mail line may be, and a list of
// recipients easily is. An address longer than a line keeps a line of its own. The
// addresses are wire addresses (buildMimeMessage refuses any other).
QByteArray addressHeader(const char* name, const QStringList& addresses)
{
    constexpr qsizetype kLineLength = 78;
    QByteArray out = QByteArray(name) + ':';
    qsizetype line = out.size();
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        QByteArray address = addresses[i].toLatin1();
        if (i + 1 < addresses.size()) address += ',';
        if (i > 0 && line + 1 + address.size() > kLineLength) {
            out += "\r\n";
            line = 0;
        }
        out += ' ' + address;
        line += 1 + address.size();
    }
    return out + "\r\n";
}

} // namespace

QString unreadableAttachment(const Message& message)
{
    for (const QString& path : message.attachments)
        if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
            return QStringLiteral("The attachment '%1' cannot be read.").arg(path);
    return {};
}

QByteArray encodeHeaderText(const QString& raw)
{
    const QString text = withoutLineBreaks(raw);
    if (isPlainHeaderText(text)) return text.toLatin1();
    // Split between whole characters so each encoded word decodes on its own.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        if (chunk.size() + bytes.size() > kEncodedWordBytes) flush();
        chunk += bytes;
        i += length - 1;
    }
    flush();
    return out;
}

MimeResult buildMimeMessage(const Message& message, const QString& from)
{
    // An address with a line break would end its header and begin another (a Bcc the user
    // never saw); one with raw 8-bit text goes to a server that never offered to take it.
    // Neither is mended here into something else: the message is refused.
    if (const QString refused = firstNonWireAddress(QStringList{from} + message.to + message.cc);
        !refused.isEmpty())
        return {{}, notAnAddressText(refused)};
    const QByteArray boundary =
        "=_qv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    QByteArray out;
    out += "From: " + from.toLatin1() + "\r\n";
    if (!message.to.isEmpty()) out += addressHeader("To", message.to);
    if (!message.cc.isEmpty()) out += addressHeader("Cc", message.cc);
    out += "Subject: " + encodeHeaderText(message.subject) + "\r\n";
    out += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";

    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += base64Lines(withCrLf(message.body));

    for (const QString& path : message.attachments) {
        // A pipe or a device renamed over the file since it was looked at is not waited on.
        std::string data;
        if (!win::readWholeFile(QFile::encodeName(path).toStdString(), data))
            return {{}, QStringLiteral("The attachment '%1' cannot be read.").arg(path)};
        const QString name = QFileInfo(path).fileName();
        out += "--" + boundary + "\r\n";
        out +=
            "Content-Type: " + contentType(name) + "; " + fileNameParameter("name", name) + "\r\n";
        out += "Content-Disposition: attachment; " + fileNameParameter("filename", name) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n\r\n";
        out +=
            base64Lines(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
    }
    out += "--" + boundary + "--\r\n";
    return {out, {}};
}

} // namespace mail
