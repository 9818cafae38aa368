/*
 * Reads the mail settings from the machine's registry key and derives from them the download
 * limits and the sender address. readMailSettings starts from the defaults in MailSettings and
 * replaces only the values it can read; the other functions work on the struct it returns, except
 * defaultMailClient, which reads a key of its own.
 */
#include "platform/mail/MailSettings.h"

#include "platform/win/CodePage.h"
#include "platform/win/Registry.h"

#include <cstdio>

#include <pwd.h>
#include <unistd.h>

namespace mail {

namespace {

// On failure the value is left untouched, which is how the caller's default survives.
void readString(const win::RegKey& key, const char* name, QString& value)
{
    std::string text;
    if (key.getString(name, text) == win::ERROR_SUCCESS)
        value = QString::fromStdString(win::ansiToUtf8(text));
}

QString loginName()
{
    // getpwuid returns storage that a later call may overwrite, so the name is copied out at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("user");
}

} // namespace

MailSettings readMailSettings()
{
    MailSettings settings;
    win::RegKey key;
    if (key.open(win::HKEY_LOCAL_MACHINE, kMailSettingsKey) != win::ERROR_SUCCESS) return settings;
    readString(key, "Composer", settings.composer);
    readString(key, "SMTP Server", settings.smtpServer);
    readString(key, "SMTP User", settings.smtpUser);
    readString(key, "Sender", settings.sender);
    readString(key, "Sendmail", settings.sendmail);
    win::DWORD number = 0;
    if (key.getDword("Download Timeout", number) == win::ERROR_SUCCESS)
        settings.downloadSeconds = number;
    if (key.getDword("Download Limit", number) == win::ERROR_SUCCESS)
        settings.downloadKilobytes = number;
    QString transport;
    readString(key, "Transport", transport);
    // Any other text, or none, leaves the SMTP default in place.
    if (transport.compare(QLatin1String("Sendmail"), Qt::CaseInsensitive) == 0)
        settings.transport = Transport::Sendmail;
    return settings;
}

DownloadLimits downloadLimits(const MailSettings& settings)
{
    DownloadLimits limits;
    limits.totalSeconds = static_cast<long>(settings.downloadSeconds);
    // Widened before multiplying: 4194304 kilobytes times 1024 is 2^32, which would wrap to 0 in
    // 32 bits and so mean no limit.
    limits.maxBytes = std::uint64_t{settings.downloadKilobytes} * 1024;
    return limits;
}

QString defaultMailClient()
{
    win::RegKey key;
    std::string value;
    if (key.open(win::HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail") != win::ERROR_SUCCESS ||
        key.getString("", value) != win::ERROR_SUCCESS)
        return {};
    return QString::fromStdString(win::ansiToUtf8(value));
}

QString senderAddress(const MailSettings& settings)
{
    // A setting of blanks alone counts as unset.
    if (!settings.sender.trimmed().isEmpty()) return settings.sender.trimmed();
    char host[256] = {};
    // The last byte is kept out of the call and stays zero, so even a truncated name is
    // terminated.
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == '\0')
        std::snprintf(host, sizeof host, "localhost");
    return loginName() + QLatin1Char('@') + QString::fromLocal8Bit(host);
}

} // namespace mail
