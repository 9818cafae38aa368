#include "desk/common/DeletedElsewhere.h"

#include "desk/common/AutomationText.h"
#include "platform/com/ComPtr.h"
#include "platform/win/CodePage.h"

#include <string>

namespace desk {

namespace {

// The status of a lookup or walk the server answered without the entry.
constexpr std::int32_t kNoMore = -1;

// The name as the server holds and orders it: std::string compares its bytes unsigned.
std::string codePageBytes(const QString& name)
{
    return win::utf16ToAnsi(name.toStdU16String());
}

} // namespace

Listing listingOf(const NameStep& first, const NameStep& next, const QString& name, bool anyCase,
                  const NameStep& last)
{
    const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The server lists by the names' bytes in the code page, an order the character codes
    // do not keep (the euro sign's byte is below every accented letter's). Where case does
    // not count, the name may be held in any case, which spans from its upper-case to its
    // lower-case spelling, each a byte for a byte.
    const std::string bytes = codePageBytes(name);
    const std::string lowest = anyCase ? win::ansiToUpper(bytes) : bytes;
    const std::string highest = anyCase ? win::ansiToLower(bytes) : bytes;
    const auto bare = [](const com::Variant& listed) {
        QString entry = textOf(listed);
        while (entry.endsWith(u' '))
            entry.chop(1);
        return entry;
    };
    // Walked here rather than through readNames: the walk stops at the name's place.
    com::Variant listed;
    std::int32_t istat = -1;
    if (win::FAILED(first(&listed, &istat)) || (istat != 0 && istat != kNoMore))
        return Listing::Unknown;
    while (istat == 0) {
        const QString entry = bare(listed);
        if (entry.compare(name, cs) == 0) return Listing::Listed;
        // A name listed past the place of the one looked for is the server's word that it
        // does not hold it.
        if (codePageBytes(entry).compare(highest) > 0) return Listing::Missing;
        listed.clear();
        if (win::FAILED(next(&listed, &istat)) || (istat != 0 && istat != kNoMore))
            return Listing::Unknown;
    }
    if (!last) return Listing::Unknown;
    listed.clear();
    istat = -1;
    if (win::FAILED(last(&listed, &istat)) || istat != 0) return Listing::Unknown;
    const QString top = bare(listed);
    if (top.compare(name, cs) == 0) return Listing::Listed;
    // A last name at or above its place means the walk was cut short.
    return codePageBytes(top).compare(lowest) < 0 ? Listing::Missing : Listing::Unknown;
}

Listing lookupListing(const std::function<win::HRESULT(std::int32_t* istat)>& lookup)
{
    std::int32_t istat = -1;
    if (win::FAILED(lookup(&istat))) return Listing::Unknown;
    if (istat == 0) return Listing::Listed;
    return istat == kNoMore ? Listing::Missing : Listing::Unknown;
}

namespace {

// The number of the version a version step handed out; nothing when it handed out none.
std::optional<std::int32_t> versionNumberOf(const com::Variant& version)
{
    com::ComPtr<qvlink::IReportCatalog> catalog;
    if (version.vt != com::VT_DISPATCH || !version.pdispVal ||
        win::FAILED(version.pdispVal->QueryInterface(com::uuidof<qvlink::IReportCatalog>(),
                                                     catalog.outVoid())) ||
        !catalog)
        return std::nullopt;
    std::int32_t number = 0;
    if (win::FAILED(catalog->get_Version(&number))) return std::nullopt;
    return number;
}

} // namespace

Listing versionListing(qvlink::IClient& client, const QString& report, std::int32_t version)
{
    // GoToVersion lands on the highest version not above the number; only a version the
    // server did list tells.
    com::Variant found;
    std::int32_t istat = -1;
    if (win::FAILED(client.GoToVersion(toBstr(report).get(), version, &found, &istat)))
        return Listing::Unknown;
    if (istat == 0) {
        const auto number = versionNumberOf(found);
        if (!number) return Listing::Unknown;
        return *number == version  ? Listing::Listed
               : *number < version ? Listing::Missing
                                   : Listing::Unknown;
    }
    if (istat != kNoMore) return Listing::Unknown;
    // None at or below it: the lowest version the server lists confirms it. A list the
    // server refused fails as a call, so a first call that succeeds with nothing is the
    // server's word that the profile holds no version at all: the last one was deleted.
    found.clear();
    istat = -1;
    if (win::FAILED(client.GetFirstVersion(toBstr(report).get(), &found, &istat)))
        return Listing::Unknown;
    if (istat == kNoMore) return Listing::Missing;
    if (istat != 0) return Listing::Unknown;
    const auto lowest = versionNumberOf(found);
    if (!lowest) return Listing::Unknown;
    return *lowest == version  ? Listing::Listed
           : *lowest > version ? Listing::Missing
                               : Listing::Unknown;
}

Listing reportProfileListing(qvlink::IClient& client, const QString& name)
{
    com::Variant description;
    return listingOf(
        [&](com::VARIANT* n, std::int32_t* s) {
            return client.GetFirstReportProfile(toBstr(QString()).get(), n, &description, s);
        },
        [&](com::VARIANT* n, std::int32_t* s) {
            return client.GetNextReportProfile(n, &description, s);
        },
        name.trimmed(), false,
        [&](com::VARIANT* n, std::int32_t* s) {
            return client.GetLastReportProfile(toBstr(QString()).get(), n, &description, s);
        });
}

Listing masterIndexListing(qvlink::IClient& client, const QString& name)
{
    return listingOf(
        [&](com::VARIANT* n, std::int32_t* s) { return client.GetFirstMasterIndex(n, s); },
        [&](com::VARIANT* n, std::int32_t* s) { return client.GetNextMasterIndex(n, s); },
        name.trimmed(), false,
        [&](com::VARIANT* n, std::int32_t* s) { return client.GetLastMasterIndex(n, s); });
}

Listing importProfileListing(qvlink::IClient& client, const QString& name)
{
    // The fetch raises its "cannot fetch" error only on the server's word that it holds no
    // such profile; any other failure is no answer.
    com::Variant found;
    std::int32_t istat = -1;
    if (!win::FAILED(client.GetImportProfile(toBstr(name).get(), &found, &istat)))
        return istat == 0 ? Listing::Listed : Listing::Unknown;
    return lastErrorDescription() == QLatin1String("Unable to create Import profile object")
               ? Listing::Missing
               : Listing::Unknown;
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

NewNameCheck newExportTemplateName(Listing listing, const QString& name)
{
    switch (listing) {
    case Listing::Missing: return {};
    case Listing::Listed:
        return {ui::MessageBoxRequest{
                    QStringLiteral("An export template named ") + name +
                        QStringLiteral(" has been saved on the server by another user since "
                                       "this template was named.\r\n\r\nReplace it with this "
                                       "one?"),
                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()},
                std::nullopt};
    case Listing::Unknown: break;
    }
    return {std::nullopt,
            ui::MessageBoxRequest{
                QStringLiteral("The server could not be asked whether it holds an export "
                               "template named ") +
                    name + QStringLiteral(", which this one would replace. Nothing was stored."),
                ui::vbOKOnly | ui::vbExclamation, QString()}};
}

QString deletedElsewhereText(const QString& what)
{
    return what + QStringLiteral(" no longer exists on the server: another user has deleted it.");
}

QString withGoneObject(const QString& failure, const QString& what)
{
    return failure + QStringLiteral("\r\n\r\n") + deletedElsewhereText(what);
}

QString withUnaskedObject(const QString& failure, const QString& what)
{
    return failure + QStringLiteral("\r\n\r\nThe server could not be asked whether ") + what +
           QStringLiteral(" still exists.");
}

bool agreedToStore(const std::optional<ui::MessageBoxRequest>& question, QWidget* owner)
{
    return !question ||
           ui::MsgBox(question->text, question->style, question->title, owner) == ui::vbYes;
}

} // namespace desk
