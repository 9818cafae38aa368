#include "desk/server/RecordStorePageNote.h"

#include "desk/common/StoredForm.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ReportVersionCalls.h"
#include "desk/server/ServerCall.h"
#include "desk/server/clsServer.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

PageNote editedNote(const QString& given, const QString& shown)
{
    if (shown.endsWith(given)) return {shown.left(shown.size() - given.size()), given};
    return {QString(), shown};
}

namespace {

// The bytes of a note one request carries (the text in the code page, one byte a character):
// the server takes no longer note, and answers one only with a refusal.
constexpr std::size_t kNoteBytes = 7526;

} // namespace

std::optional<QString> noteLimitBroken(const QString& text)
{
    const auto bytes = static_cast<std::size_t>(storedForm(text).size());
    if (bytes <= kNoteBytes) return std::nullopt;
    return QStringLiteral("a page's note holds at most ") + QString::number(kNoteBytes) +
           QStringLiteral(" characters, and this one would hold ") + QString::number(bytes) +
           QStringLiteral(".");
}

StoreAnswer storePageNote(PageNoteContext& context, std::int32_t page, const QString& given,
                          const QString& shown, const Ask& ask)
{
    // The server refuses a note past the packet's limit without a word, and notes only grow:
    // the limit is named before anything is sent, so that the user can take the entries back.
    if (const std::optional<QString> broken = noteLimitBroken(shown))
        return {StoreOutcome::RulesBroken,
                ui::MessageBoxRequest{QStringLiteral("The annotation could not be saved: ") +
                                          *broken +
                                          QStringLiteral(" Undo the entries added, or add a "
                                                         "shorter one."),
                                      ui::vbOKOnly | ui::vbExclamation, QString()}};
    const auto store = RecordStore<PageNoteTraits>::opened(page, PageNote{QString(), given});
    return store.store(context, editedNote(given, shown), ask,
                       QStringLiteral("The annotation could not be saved"));
}

PageNoteContext pageNoteContext(const clsServer* logon, ReportPageHandle page,
                                const ReportVersionHandle& version)
{
    PageNoteContext context{std::move(page), std::nullopt,
                            logon ? logon->ServerConnection() : nullptr, QString(), 0};
    const auto report = versionProfileName(version);
    const auto number = versionNumber(version);
    if (allAnswered({&report, &number})) {
        context.report = report.value();
        context.version = number.value();
    }
    return context;
}

ServerValue<ReportPageHandle> pageObject(const ReportVersionHandle& version, std::int32_t page)
{
    qvlink::IReportVersion* versionObject = objectIn(version);
    if (!versionObject) return {ServerResult(win::E_POINTER), ReportPageHandle()};
    com::Variant fetched;
    ServerResult result =
        serverCall(versionObject, &qvlink::IReportVersion::GetPage, page, &fetched);
    auto object = answeredObject<qvlink::IReportPage>(result, fetched);
    // A page handed out as no page object is no answer either.
    if (result.answered() && !object) return {ServerResult(win::E_POINTER), ReportPageHandle()};
    return {std::move(result), handleOf(object)};
}

QString PageNoteTraits::what(const Key& page)
{
    return QStringLiteral("The note of page ") + QString::number(page);
}

ServerRecord<PageNote> PageNoteTraits::read(Context& context, const Key& page)
{
    const QString unread = QStringLiteral("The note of page ") + QString::number(page) +
                           QStringLiteral(" could not be read from the server.");
    if (!context.page) return {Listing::Unknown, std::nullopt, unread};
    com::Variant note;
    const ServerResult read =
        serverCall(objectIn(context.page), &qvlink::IReportPage::GetAnnotation, &note);
    if (read.failed() && context.logon && !context.report.isEmpty() &&
        versionListing(*context.logon, context.report, context.version) == Listing::Missing) {
        // The server refuses the note of a version it no longer holds (the library does not
        // tell that refusal from a note that did not come): the version is what is gone, which
        // the logon's list of versions tells.
        return {Listing::Missing, std::nullopt, QString(),
                QStringLiteral("Version ") + QString::number(context.version) +
                    QStringLiteral(" of ") + context.report};
    }
    if (read.failed() || win::FAILED(note.changeType(com::VT_BSTR)))
        return {Listing::Unknown, std::nullopt, ReadFault(unread, read.failure())};
    const QString text = note.bstrVal
                             ? QString::fromUtf16(note.bstrVal, com::SysStringLen(note.bstrVal))
                             : QString();
    context.onServer = text;
    return {Listing::Listed, PageNote{QString(), text}, QString()};
}

ServerResult PageNoteTraits::write(Context& context, const Key&, const Record& record)
{
    const QString text = record.text();
    ServerResult saved = recordWrite(objectIn(context.page), &qvlink::IReportPage::SaveAnnotation,
                                     toBstr(text).get());
    if (saved.answered()) context.onServer = text;
    return saved;
}

} // namespace desk
