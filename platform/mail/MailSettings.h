#pragma once
// The machine settings of the mail hand-off, under HKEY_LOCAL_MACHINE
// "Software\Velmora\QvDesk32\Mail". Which path a message takes follows the machine's
// default mail program, the default value of "Software\Clients\Mail", as it always has.
// No password is ever read from or written to the registry.
#include <QString>

namespace mail {

enum class Transport { Smtp, Sendmail };

struct MailSettings {
    QString composer = QStringLiteral("xdg-email");          // "Composer"
    Transport transport = Transport::Smtp;                   // "Transport": "SMTP" or "Sendmail"
    QString smtpServer = QStringLiteral("localhost");        // "SMTP Server": host[:port] or a URL
    QString smtpUser;                                        // "SMTP User": empty for no login
    QString sender;                                          // "Sender": empty for user@host
    QString sendmail = QStringLiteral("/usr/sbin/sendmail"); // "Sendmail"
};

inline constexpr const char* kMailSettingsKey = "Software\\Velmora\\QvDesk32\\Mail";

// Missing values keep the defaults above.
MailSettings readMailSettings();

// The default value of HKLM "Software\Clients\Mail", empty when absent.
QString defaultMailClient();

// The From address: the "Sender" setting, else the login name at the host name.
QString senderAddress(const MailSettings& settings);

} // namespace mail
