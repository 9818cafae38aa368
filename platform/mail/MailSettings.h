#pragma once
// The machine settings of the mail hand-off, under HKEY_LOCAL_MACHINE
// "Software\Velmora\QvDesk32\Mail". Which path a message takes follows the machine's
// default mail program, the default value of "Software\Clients\Mail", as it always has.
// No password is ever read from or written to the registry.
#include "platform/mail/HttpDownload.h"

#include <QString>

#include <cstdint>

namespace mail {

enum class Transport { Smtp, Sendmail };

struct MailSettings {
    QString composer = QStringLiteral("xdg-email");          // "Composer"
    Transport transport = Transport::Smtp;                   // "Transport": "SMTP" or "Sendmail"
    QString smtpServer = QStringLiteral("localhost");        // "SMTP Server": host[:port] or a URL
    QString smtpUser;                                        // "SMTP User": empty for no login
    QString sender;                                          // "Sender": empty for user@host
    QString sendmail = QStringLiteral("/usr/sbin/sendmail"); // "Sendmail"
    // An attachment fetched from a web server: the whole transfer in seconds and the file in
    // kilobytes, each a number (DWORD); 0 for no limit. Ten minutes and 512 MB by default:
    // far above a report's, far below what would hold the program or fill the disk.
    std::uint32_t downloadSeconds = 600;           // "Download Timeout"
    std::uint32_t downloadKilobytes = 512u * 1024; // "Download Limit"
};

inline constexpr const char* kMailSettingsKey = "Software\\Velmora\\QvDesk32\\Mail";

// Missing values keep the defaults above.
MailSettings readMailSettings();

// The default value of HKLM "Software\Clients\Mail", empty when absent.
QString defaultMailClient();

// The limits of an attachment download as the settings give them.
[[nodiscard]] DownloadLimits downloadLimits(const MailSettings& settings);

// The From address: the "Sender" setting, else the login name at the host name.
QString senderAddress(const MailSettings& settings);

} // namespace mail
