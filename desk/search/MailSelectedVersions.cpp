#include "desk/search/MailSelectedVersions.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ProgramValues.h"
#include "desk/common/Registry.h"
#include "desk/common/ServerCall.h"
#include "desk/server/VersionOpening.h"
#include "desk/common/clsServer.h"
#include "desk/search/PageList.h"
#include "platform/mail/MailHandOff.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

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
// The language's True, as the server reads the file options.
constexpr std::int32_t kTrue = -1;

// A call that failed as a call: the error report ends the operation.
struct MailError {
    std::int32_t number = 0;
    QString description;
};

// A call whose reply did not come ends the operation; any other result goes back to the
// caller to look at.
template <class R> R checked(R result)
{
    if (result.outcome() != ServerOutcome::NotReceived) return result;
    QString said = result.description();
    if (said.isEmpty()) said = QStringLiteral("The server did not answer");
    throw MailError{static_cast<std::int32_t>(result.hr()), said};
}

// The attachment files made so far; whatever way the operation ends, none stays behind.
class AttachmentFiles {
public:
    AttachmentFiles() = default;
    AttachmentFiles(const AttachmentFiles&) = delete;
    AttachmentFiles& operator=(const AttachmentFiles&) = delete;
    ~AttachmentFiles()
    {
        for (const QString& path : paths)
            QFile::remove(path);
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
    // The index's pages that the criteria find, as "3,4,9"; "" when there are none; nothing
    // when the index could not be opened.
    static std::optional<QString> hitPages(qvlink::IReportVersion& report, const IndexHits& hits);
    // The attachment's full path; "" when none was made (after the cache directory's boxes).
    QString attachment(qvlink::IReportVersion& report, const QString& pages) const;

    const clsServer& server_;
    QWidget* owner_;
};

// Where an index page stands: its page number, then each field's row and column. QvLink
// gives every index page the same offset, so only these tell two index pages apart. A
// field's place that cannot be read counts as -1, as the viewer reads it; the page number
// must be known.
using IndexPagePlace = std::array<std::int32_t, 11>;

std::optional<IndexPagePlace> placeOf(const com::ComPtr<qvlink::IIndexPage>& page)
{
    IndexPagePlace place{};
    if (checked(serverInvoke(page, &qvlink::IIndexPage::get_Number, &place[0])).failed())
        return std::nullopt;
    for (std::size_t field = 1; field <= 5; ++field) {
        const auto number = static_cast<std::int32_t>(field);
        for (const auto& [member, at] : {std::pair{&qvlink::IIndexPage::get_Row, 2 * field - 1},
                                         std::pair{&qvlink::IIndexPage::get_Column, 2 * field}}) {
            // The page's own data: no request goes to the server for it.
            if (serverInvoke(page, member, number, &place[at]).failed()) place[at] = -1;
        }
    }
    return place;
}

std::optional<QString> Mailing::hitPages(qvlink::IReportVersion& report, const IndexHits& hits)
{
    using V = qvlink::IReportVersion;
    // The pages of another index, or of none, would be mailed as this row's.
    if (checked(serverCall(report, &V::OpenIndex, hits.indexNumber)).failed()) return std::nullopt;
    com::Variant criteria(static_cast<com::IDispatch*>(hits.criteria.get()));
    QStringList numbers;
    com::Variant page;
    std::optional<IndexPagePlace> lastPlace;
    ServerResult step = checked(serverCall(report, &V::GetFirstIndexPage, &page, &criteria));
    while (step.istat() >= 0) {
        const auto found = objectOf<qvlink::IIndexPage>(page);
        if (!found) break;
        lastPlace = placeOf(found);
        if (!lastPlace) return std::nullopt;
        numbers << QString::number((*lastPlace)[0]);
        page = com::Variant();
        step = checked(serverCall(report, &V::GetNextIndexPage, &page));
    }
    // QvLink answers the end of the index and a step the server refused alike: the end is
    // the index's last page having been the one read last; any other refused step would
    // mail part of the hits as if they were all.
    if (lastPlace) {
        com::Variant last;
        const ServerResult end =
            checked(serverCall(report, &V::GetLastIndexPage, &last, &criteria));
        com::ComPtr<qvlink::IIndexPage> lastPage;
        if (end.answered()) lastPage = objectOf<qvlink::IIndexPage>(last);
        if (!lastPage || placeOf(lastPage) != lastPlace) return std::nullopt;
    }
    return numbers.join(u',');
}

QString Mailing::attachment(qvlink::IReportVersion& report, const QString& pages) const
{
    using V = qvlink::IReportVersion;
    const auto count = checked(serverRead(report, &V::get_PageCount));
    if (count.failed()) return {};
    QString name;
    // A short version found on its first page goes whole; otherwise the first page found.
    if (pages == u"1" && count.value() < 6) {
        auto pdf = checked(serverRead(report, &V::get_PdfReport));
        if (pdf.failed()) return {};
        name = pdf.take();
    } else {
        const std::optional<std::int32_t> first = wholeNumber(FirstPageOfList(pages));
        if (!first) return {};
        com::Variant page;
        // Without the page made current the file would be of another page.
        if (checked(serverCall(report, &V::GetPage, *first, &page)).failed()) return {};
        auto pdf = checked(serverRead(report, &V::get_PdfPage));
        if (pdf.failed()) return {};
        name = pdf.take();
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
    com::Bstr path;
    const ServerResult made = checked(serverInvoke(report, &V::get_EmailFile, kTrue, kTrue, kTrue,
                                                   kTrue, toBstr(pages).get(), path.out()));
    return made.answered() ? fromBstr(path) : QString();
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
    const OpenedVersion opened =
        versionOpened(&server_, row.reportName, *version, cannotOpenText(row));
    if (!opened.version) {
        box(opened.failure);
        // Every row after a lost connection would fail alike: the loss is told once.
        return !opened.lost;
    }
    const com::ComPtr<qvlink::IReportVersion>& report = opened.version;
    // The same right the report window's Send As Email asks for.
    const auto allowed = checked(serverRead(report, &qvlink::IReportVersion::IsEmailAllowed));
    if (allowed.failed() || allowed.value() == 0) {
        box(QStringLiteral("E-mail is not allowed for ") + row.reportName + QStringLiteral(", ") +
            row.versionText);
        return true;
    }
    QString pages;
    if (const auto* one = std::get_if<OnePage>(&selection)) {
        pages = QString::number(one->page);
    } else {
        const std::optional<QString> read = hitPages(*report, std::get<IndexHits>(selection));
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
    const QString path = attachment(*report, pages);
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
    try {
        Mailing mailing(server, owner);
        for (const ResultRow& row : rows)
            if (!mailing.add(row, files)) return;
    } catch (const MailError& error) {
        report(error);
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
