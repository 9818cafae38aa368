/*
 * Takes a received mail apart with string searches for the structure and regular expressions for
 * the header fields. parseMail splits off the headers, reads the boundary from Content-Type and
 * cuts the body at each delimiter line; every part's own headers then tell how to decode it and
 * what its file is called. Header values are unfolded but keep their encoded words, which
 * decodeHeaderText turns into UTF-8.
 */
#include "testing/MimeParts.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace qvtest {

namespace {

std::string headerIn(const std::string& headers, const std::string& name)
{
    const QString text = QString::fromStdString(headers);
    // The value runs over a line end only where a blank or tab follows, so "Subject: a\r\n
    // b\r\nTo: x" gives "a b" for Subject. A missing header and an empty one both give "".
    const QRegularExpression pattern(
        QStringLiteral("(?:^|\\r\\n)%1:[ \\t]*((?:[^\\r]|\\r\\n[ \\t])*)")
            .arg(QRegularExpression::escape(QString::fromStdString(name))),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return {};
    QString value = match.captured(1);
    value.replace(QRegularExpression(QStringLiteral("\\r\\n[ \\t]")), QStringLiteral(" "));
    return value.toStdString();
}

std::string parameter(const std::string& value, const std::string& name)
{
    // Only a quoted value is found; an unquoted one gives "".
    const QRegularExpression pattern(
        QStringLiteral("%1=\"([^\"]*)\"").arg(QString::fromStdString(name)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromStdString(value));
    return match.hasMatch() ? match.captured(1).toStdString() : std::string();
}

} // namespace

std::string ParsedMail::header(const std::string& name) const
{
    return headerIn(headers, name);
}

std::string decodeHeaderText(const std::string& value)
{
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?([BbQq])\\?([^?]*)\\?=\\s*"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromStdString(value);
    // Collected as bytes, not as text, so that a character whose UTF-8 bytes are split between two
    // encoded words comes out whole.
    QByteArray out;
    qsizetype at = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at).toUtf8();
        const QByteArray payload = m.captured(2).toLatin1();
        out += m.captured(1).toUpper() == QLatin1String("B")
                   ? QByteArray::fromBase64(payload)
                   : QByteArray::fromPercentEncoding(QByteArray(payload).replace('_', ' '), '=');
        at = m.capturedEnd();
    }
    out += text.mid(at).toUtf8();
    return out.toStdString();
}

ParsedMail parseMail(const std::string& data)
{
    ParsedMail mail;
    const std::size_t end = data.find("\r\n\r\n");
    mail.headers = data.substr(0, end);
    const std::string boundary = "--" + parameter(mail.header("Content-Type"), "boundary");
    // A bare "--" means that no boundary was named; such a mail is returned with its headers and
    // no parts.
    if (end == std::string::npos || boundary == "--") return mail;
    std::size_t at = data.find(boundary + "\r\n", end);
    while (at != std::string::npos) {
        const std::size_t start = at + boundary.size() + 2;
        // The line end before a delimiter belongs to the delimiter and is left out of the body. A
        // part with no delimiter after it is dropped.
        const std::size_t next = data.find("\r\n" + boundary, start);
        if (next == std::string::npos) break;
        const std::string part = data.substr(start, next - start);
        const std::size_t split = part.find("\r\n\r\n");
        MimePart p;
        p.headers = part.substr(0, split);
        const std::string raw = split == std::string::npos ? "" : part.substr(split + 4);
        // Only the exact value "base64" is decoded; a body in another encoding stays as received.
        p.body = headerIn(p.headers, "Content-Transfer-Encoding") == "base64"
                     ? QByteArray::fromBase64(QByteArray::fromStdString(raw)).toStdString()
                     : raw;
        p.fileName = parameter(headerIn(p.headers, "Content-Disposition"), "filename");
        mail.parts.push_back(std::move(p));
        // "--" right after the boundary marks the last delimiter. Otherwise the delimiter that
        // ended this part opens the next one.
        at = data.compare(next + 2 + boundary.size(), 2, "--") == 0 ? std::string::npos : next + 2;
    }
    return mail;
}

} // namespace qvtest
