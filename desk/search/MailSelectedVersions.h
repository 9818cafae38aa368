#pragma once
// Mailing the selected rows of a search result list: each row's version is opened afresh,
// the pages the search found become one attachment file (a PDF file of the version or of
// its first page, or a file the server builds from the page list), and all the files go in
// one new message through the user's mail program. Rows that cannot give a file are passed
// over with a box; the files made are deleted once the message was handed over, and also
// when the operation ends early.
#include "desk/search/ResultRow.h"

#include <QString>

#include <vector>

class QWidget;

namespace desk {

class clsServer;

// The end of the box of a failed send, which each result list words its own way.
inline const QString kUnableToSendEmail = QStringLiteral(") -- Unable to send email");
inline const QString kMayBeUnableToSendEmail = QStringLiteral(") -- May be unable to send email");

// The longest compressed page list one attachment takes.
inline constexpr qsizetype kMaxPageListLength = 48;

void MailSelectedVersions(const std::vector<ResultRow>& rows, const clsServer& server,
                          const QString& sendFailureText, QWidget* owner);

} // namespace desk
