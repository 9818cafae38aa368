#include "desk/common/DeletedElsewhere.h"

#include "desk/common/AutomationText.h"

namespace desk {

namespace {

// The status of a lookup or walk the server answered without the entry.
constexpr std::int32_t kNoMore = -1;

} // namespace

Listing listingOf(const NameStep& first, const NameStep& next, const QString& name, bool anyCase)
{
    // Walked here rather than through walkNames, which cannot tell a first call that failed
    // as a call (nothing read) from an empty list.
    com::Variant listed;
    std::int32_t istat = -1;
    if (win::FAILED(first(&listed, &istat)) || (istat != 0 && istat != kNoMore))
        return Listing::Unknown;
    while (istat == 0) {
        QString entry = textOf(listed);
        while (entry.endsWith(u' '))
            entry.chop(1);
        if (entry.compare(name, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return Listing::Listed;
        listed.clear();
        if (win::FAILED(next(&listed, &istat)) || (istat != 0 && istat != kNoMore))
            return Listing::Unknown;
    }
    return Listing::Missing;
}

Listing lookupListing(const std::function<win::HRESULT(std::int32_t* istat)>& lookup)
{
    std::int32_t istat = -1;
    if (win::FAILED(lookup(&istat))) return Listing::Unknown;
    if (istat == 0) return Listing::Listed;
    return istat == kNoMore ? Listing::Missing : Listing::Unknown;
}

Listing exportTemplateListing(qvlink::IReportVersion& version, const QString& name)
{
    com::Variant found;
    return lookupListing([&](std::int32_t* istat) {
        return version.GetExportTemplate(toBstr(name).get(), &found, istat);
    });
}

std::optional<ui::MessageBoxRequest> recreateQuestion(Listing listing, const QString& what)
{
    if (listing != Listing::Missing) return std::nullopt;
    return ui::MessageBoxRequest{
        what + QStringLiteral(" no longer exists on the server: another user has deleted it "
                              "since this dialog opened.\r\n\r\nCreate it again as shown here?"),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
}

QStringList goneFrom(const QStringList& entries, const QStringList& listed)
{
    const auto bare = [](QString name) {
        while (name.endsWith(u' '))
            name.chop(1);
        return name;
    };
    QStringList held;
    for (const QString& name : listed)
        held << bare(name);
    QStringList gone;
    for (const QString& entry : entries)
        if (!held.contains(bare(entry))) gone << bare(entry);
    return gone;
}

QString withGoneEntries(const QString& failure, const QStringList& gone, const QString& noun,
                        const QString& nouns, const QString& listCaption)
{
    if (gone.isEmpty()) return failure;
    const bool one = gone.size() == 1;
    return failure + QStringLiteral("\r\n\r\n") + QStringLiteral("The ") + (one ? noun : nouns) +
           u' ' + gone.join(QStringLiteral(", ")) +
           (one ? QStringLiteral(" no longer exists") : QStringLiteral(" no longer exist")) +
           QStringLiteral(" on the server: another user has deleted ") +
           (one ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(".\r\nRemove ") +
           (one ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(" from ") +
           listCaption + QStringLiteral(" and press OK again.");
}

QString withGoneObject(const QString& failure, const QString& what)
{
    return failure + QStringLiteral("\r\n\r\n") + what +
           QStringLiteral(" no longer exists on the server: another user has deleted it.");
}

bool agreedToStore(const std::optional<ui::MessageBoxRequest>& question, QWidget* owner)
{
    return !question ||
           ui::MsgBox(question->text, question->style, question->title, owner) == ui::vbYes;
}

} // namespace desk
