#include "desk/server/SearchMailing.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"

#include <QStringList>

#include "qvlink/automation/QvLinkLib.h"
#include <array>
#include <utility>

namespace desk {

namespace {

// The language's True, as the server reads the file options.
constexpr std::int32_t kTrue = -1;

// A call whose reply did not come ends the operation; any other result goes back to the
// caller to look at.
template <class R> R checked(R result)
{
    if (result.outcome() != ServerOutcome::NotReceived) return result;
    QString said = result.description();
    if (said.isEmpty()) said = QStringLiteral("The server did not answer");
    throw MailCallLost{static_cast<std::int32_t>(result.hr()), said};
}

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

} // namespace

bool emailAllowed(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion& report = *objectIn(handle);
    const auto allowed = checked(serverRead(report, &qvlink::IReportVersion::IsEmailAllowed));
    return allowed.answered() && allowed.value() != 0;
}

std::optional<QString> indexHitPages(const ReportVersionHandle& handle, std::int32_t indexNumber,
                                     const SearchCriteriaCollectionHandle& hits)
{
    qvlink::IReportVersion& report = *objectIn(handle);
    using V = qvlink::IReportVersion;
    // The pages of another index, or of none, would be mailed as this row's.
    if (checked(serverCall(report, &V::OpenIndex, indexNumber)).failed()) return std::nullopt;
    com::Variant criteria(static_cast<com::IDispatch*>(objectIn(hits)));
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

std::optional<std::int32_t> pageCountOf(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion& report = *objectIn(handle);
    const auto count = checked(serverRead(report, &qvlink::IReportVersion::get_PageCount));
    if (count.failed()) return std::nullopt;
    return count.value();
}

std::optional<QString> wholeVersionPdf(const ReportVersionHandle& handle)
{
    qvlink::IReportVersion& report = *objectIn(handle);
    auto pdf = checked(serverRead(report, &qvlink::IReportVersion::get_PdfReport));
    if (pdf.failed()) return std::nullopt;
    return pdf.take();
}

std::optional<QString> pagePdf(const ReportVersionHandle& handle, std::int32_t page)
{
    qvlink::IReportVersion& report = *objectIn(handle);
    using V = qvlink::IReportVersion;
    com::Variant current;
    // Without the page made current the file would be of another page.
    if (checked(serverCall(report, &V::GetPage, page, &current)).failed()) return std::nullopt;
    auto pdf = checked(serverRead(report, &V::get_PdfPage));
    if (pdf.failed()) return std::nullopt;
    return pdf.take();
}

QString builtEmailFile(const ReportVersionHandle& handle, const QString& pages)
{
    qvlink::IReportVersion& report = *objectIn(handle);
    com::Bstr path;
    const ServerResult made =
        checked(serverInvoke(report, &qvlink::IReportVersion::get_EmailFile, kTrue, kTrue, kTrue,
                             kTrue, toBstr(pages).get(), path.out()));
    return made.answered() ? fromBstr(path) : QString();
}

} // namespace desk
