#include "desk/server/RecordStorePageNote.h"

#include "desk/server/FailureBox.h"
#include "desk/server/HandleAccess.h"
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

StoreAnswer storePageNote(PageNoteContext& context, std::int32_t page, const QString& given,
                          const QString& shown, const Ask& ask)
{
    const auto store = RecordStore<PageNoteTraits>::opened(page, PageNote{QString(), given});
    return store.store(context, editedNote(given, shown), ask,
                       QStringLiteral("The annotation could not be saved"));
}

PageNoteContext pageNoteContext(const clsServer* logon, ReportPageHandle page)
{
    return {std::move(page), std::nullopt, logon ? logon->ServerConnection() : nullptr};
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
    if (read.failed() || win::FAILED(note.changeType(com::VT_BSTR)))
        return {Listing::Unknown, std::nullopt, failureCause(failureOf(unread, read, CallRoute()))};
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
