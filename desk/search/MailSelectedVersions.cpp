#include "desk/search/MailSelectedVersions.h"

#include "desk/common/LongAction.h"

#include "desk/common/ProgramValues.h"
#include "desk/common/Registry.h"
#include "desk/common/WholeNumber.h"
#include "desk/search/PageList.h"
#include "desk/server/ReportVersionOpening.h"
#include "desk/server/SearchMailing.h"
#include "desk/server/clsServer.h"
#include "platform/mail/MailHandOff.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/win/UserPath.h"

#include <QFile>
#include <QStringList>

#include <array>

namespace desk {

namespace {

// The default mail program whose presence sends the message through the desktop's composer.
const QString kDesktopMailClient = QStringLiteral("Microsoft Outlook");
// The error numbers the two mail paths report a failed hand-off with: the composer could not
// be started ("ActiveX component can't create object"), the send failed (the mail
// controls' "Unspecified failure").
constexpr std::int32_t kComposerNotStarted = 429;
constexpr std::int32_t kSendFailed = 32002;
// A call that failed as a call: the error report ends the operation.
using MailError = MailCallLost;

// The attachment files made so far; whatever way the operation ends, none stays behind.
class AttachmentFiles {
public:
    AttachmentFiles() = default;
    AttachmentFiles(const AttachmentFiles&) = delete;
    AttachmentFiles& operator=(const AttachmentFiles&) = delete;
    ~AttachmentFiles()
    {
        for (const QString& path : paths)
            (void)win::removeUserFile(QFile::encodeName(path).toStdString());
    }
    QStringList paths;
};

class Mailing {
public:
    Mailing(const clsServer& server, QWidget* owner) : server_(server), owner_(owner) {}

    // Adds the row's file; false when the operation ends here.
    [[nodiscard]] bool add(const ResultRow& row, AttachmentFiles& files);

private:
    void box(const QString& text) const { ui::MsgBox(text, ui::vbOKOnly, QString(), owner_); }
    void noAttachment(const ResultRow& row) const
    {
        box(QStringLiteral("Unable to create pdf email attachment for ") + row.reportName +
            QStringLiteral(", ") + row.attachmentDetail);
    }
    // The attachment's full path; "" when none was made (after the cache directory's boxes).
    QString attachment(const OpenedReportVersion& opened, const QString& pages) const;

    const clsServer& server_;
    QWidget* owner_;
};

QString Mailing::attachment(const OpenedReportVersion& opened, const QString& pages) const
{
    const ReportVersionHandle& report = opened.version;
    const std::optional<std::int32_t> count = pageCountOf(report);
    if (!count) return {};
    QString name;
    // A short version found on its first page goes whole; otherwise the first page found.
    if (pages == u"1" && *count < 6) {
        const std::optional<QString> pdf = wholeVersionPdf(report);
        if (!pdf) return {};
        name = *pdf;
    } else {
        const std::optional<std::int32_t> first = wholeNumber(FirstPageOfList(pages));
        if (!first) return {};
        const std::optional<QString> pdf = pagePdf(report, *first);
        if (!pdf) return {};
        name = *pdf;
    }
    if (!name.isEmpty()) {
        const QString path = SubMain::CacheFilePath(name);
        if (path.isEmpty()) {
            box(QStringLiteral("Could not get CacheRes directory from registry!"));
            return {};
        }
        return path;
    }
    // Not stored as PDF: the server builds a file of the pages.
    return builtEmailFile(report, pages);
}

bool Mailing::add(const ResultRow& row, AttachmentFiles& files)
{
    const std::optional<std::int32_t> version = wholeNumber(row.versionText);
    if (!version) {
        box(cannotOpenText(row));
        return true;
    }
    const RowPages rowPages = pagesOf(row);
    // A row that ends the run ends the mail before any message is composed.
    if (const auto* none = std::get_if<NoPages>(&rowPages)) return *none == NoPages::PassOver;
    const PageSelection& selection = std::get<PageSelection>(rowPages);
    const OpenedReportVersion opened = reportVersionOpened(&server_, row.reportName, *version);
    if (!opened.version) {
        box(failureText(notOpened(cannotOpenText(row), opened, ui::vbOKOnly)));
        // Every row after a lost connection would fail alike: the loss is reported once.
        return !opened.lost;
    }
    const ReportVersionHandle& report = opened.version;
    // The same right the report window's Send As Email asks for.
    if (!emailAllowed(report)) {
        box(QStringLiteral("E-mail is not allowed for ") + row.reportName + QStringLiteral(", ") +
            row.versionText);
        return true;
    }
    QString pages;
    if (const auto* one = std::get_if<OnePage>(&selection)) {
        pages = QString::number(one->page);
    } else {
        const auto& hits = std::get<IndexHits>(selection);
        const std::optional<QString> read = indexHitPages(report, hits.indexNumber, hits.criteria);
        const QString found = read ? read->trimmed() : QString();
        const std::optional<QString> compressed =
            found.isEmpty() ? std::nullopt : CompressPageList(found);
        if (!compressed) {
            noAttachment(row);
            return true;
        }
        if (compressed->size() > kMaxPageListLength) {
            box(QStringLiteral("Too many pages in a single version!"));
            return false;
        }
        pages = *compressed;
    }
    const QString path = attachment(opened, pages);
    // A path the mail already carries holds another row's pages, or this row's in place
    // of the other's: either way one of them would go missing without a word.
    if (path.isEmpty() || files.paths.contains(path))
        noAttachment(row);
    else
        files.paths << path;
    return true;
}

} // namespace

void MailSelectedVersions(const std::vector<ResultRow>& rows, const clsServer& server,
                          const QString& sendFailureText, QWidget* owner)
{
    ui::BusyCursor pointer(ui::vbArrowHourglass);
    AttachmentFiles files;
    const auto report = [&](const MailError& error) {
        ui::MsgBox(QStringLiteral("Error # ") + QString::number(error.number) +
                       QStringLiteral(" (") + error.description + sendFailureText,
                   ui::vbOKOnly, QString(), owner);
    };
    bool cancelled = false;
    try {
        // The reports are fetched one by one under the runner: the windows stay alive, and a
        // Cancel stops before the next report; nothing is sent then.
        LongAction gathering(owner, QStringLiteral("Fetching the reports to mail"));
        Mailing mailing(server, owner);
        int fetched = 0;
        for (const ResultRow& row : rows) {
            gathering.setProgress(QStringLiteral("Report %1 of %2")
                                      .arg(++fetched)
                                      .arg(static_cast<qsizetype>(rows.size())));
            if (!mailing.add(row, files)) return;
            gathering.step();
            cancelled = gathering.cancelled();
            if (cancelled) break;
        }
    } catch (const MailError& error) {
        report(error);
        return;
    }
    if (cancelled) {
        ui::MsgBox(QStringLiteral("The mail was cancelled: no e-mail was sent."),
                   ui::vbOKOnly | ui::vbInformation, QString(), owner);
        return;
    }

    // Every row was passed over (each with its box): a message without a report is not
    // composed, and the user is told that nothing was sent.
    if (files.paths.isEmpty() && !rows.empty()) {
        ui::MsgBox(QStringLiteral("No report could be attached: no e-mail was sent."),
                   ui::vbOKOnly | ui::vbExclamation, QString(), owner);
        return;
    }
    mail::Message message;
    message.subject = QStringLiteral("Quivra Report");
    message.body = files.paths.size() < 2
                       ? QStringLiteral("The attached report is sent from Quivra")
                       : QStringLiteral("The attached reports are sent from Quivra");
    message.attachments = files.paths;
    const bool desktop = Registry::GetDefaultMailClient() == kDesktopMailClient;
    const mail::SendResult sent = mail::sendMail(
        desktop ? mail::MailPath::DesktopClient : mail::MailPath::Dialog, message, owner);
    // A message the user sent or cancelled is done with; only a failed hand-off is reported.
    if (!sent.ok()) report({desktop ? kComposerNotStarted : kSendFailed, sent.error});
}

} // namespace desk
