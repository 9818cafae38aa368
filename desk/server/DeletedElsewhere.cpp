#include "desk/server/DeletedElsewhere.h"

#include "desk/common/BareName.h"
#include "desk/server/FailureBox.h"
#include "qvlink/automation/QvLinkLib.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "platform/com/ComPtr.h"
#include "platform/win/CodePage.h"

#include <string>

namespace desk {

namespace {

// The name as the server holds and orders it: std::string compares its bytes unsigned.
std::string codePageBytes(const QString& name)
{
    return win::utf16ToAnsi(name.toStdU16String());
}

} // namespace

Listing listingOf(const NameCall& first, const NameCall& next, const QString& name, bool anyCase,
                  const NameCall& last)
{
    const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The server lists by the names' bytes in the code page, an order the character codes
    // do not keep (the euro sign's byte is below every accented letter's). Where case does
    // not count, the name may be stored in any case, which spans from its upper-case to its
    // lower-case spelling, each a byte for a byte.
    const std::string bytes = codePageBytes(name);
    const std::string lowest = anyCase ? win::ansiToUpper(bytes) : bytes;
    const std::string highest = anyCase ? win::ansiToLower(bytes) : bytes;
    const auto bare = [](const com::Variant& listed) { return bareName(textOf(listed)); };
    // Walked here rather than through readNames: the walk stops at the name's place.
    // Only an answer or the list's end is the server's word; any other outcome is none.
    const auto step = [](const ServerResult& result) {
        switch (result.outcome()) {
        case ServerOutcome::Answered: return std::optional<bool>(true);
        case ServerOutcome::NotFoundOrRefused: return std::optional<bool>(false);
        case ServerOutcome::ServerSaidNo:
        case ServerOutcome::NotReceived: break;
        }
        return std::optional<bool>();
    };
    com::Variant listed;
    std::optional<bool> more = step(first(&listed));
    if (!more) return Listing::Unknown;
    while (*more) {
        const QString entry = bare(listed);
        if (entry.compare(name, cs) == 0) return Listing::Listed;
        // A name listed past the place of the one looked for is the server's word that it
        // does not hold it.
        if (codePageBytes(entry).compare(highest) > 0) return Listing::Missing;
        listed.clear();
        more = step(next(&listed));
        if (!more) return Listing::Unknown;
    }
    if (!last) return Listing::Unknown;
    listed.clear();
    if (!last(&listed).answered()) return Listing::Unknown;
    const QString top = bare(listed);
    if (top.compare(name, cs) == 0) return Listing::Listed;
    // A last name at or above its place means the walk was cut short.
    return codePageBytes(top).compare(lowest) < 0 ? Listing::Missing : Listing::Unknown;
}

Listing listingOf(const NameStep& first, const NameStep& next, const QString& name, bool anyCase,
                  const NameStep& last)
{
    return listingOf(gatewayStep(first), gatewayStep(next), name, anyCase,
                     last ? gatewayStep(last) : NameCall());
}

Listing lookupListing(const std::function<win::HRESULT(std::int32_t* istat)>& lookup)
{
    std::int32_t istat = -1;
    const win::HRESULT hr = lookup(&istat);
    switch (ServerResult(hr, istat).outcome()) {
    case ServerOutcome::Answered: return Listing::Listed;
    case ServerOutcome::NotFoundOrRefused: return Listing::Missing;
    case ServerOutcome::ServerSaidNo:
    case ServerOutcome::NotReceived: break;
    }
    return Listing::Unknown;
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
    const auto number = serverRead(catalog, &qvlink::IReportCatalog::get_Version);
    if (!number.answered()) return std::nullopt;
    return number.value();
}

} // namespace

Listing versionListing(qvlink::IClient& client, const QString& report, std::int32_t version)
{
    // GoToVersion lands on the highest version not above the number; only a version the
    // server did list tells.
    com::Variant found;
    const ServerResult near =
        serverCall(client, &qvlink::IClient::GoToVersion, toBstr(report).get(), version, &found);
    const ServerOutcome landed = near.outcome();
    if (landed == ServerOutcome::Answered) {
        const auto number = versionNumberOf(found);
        if (!number) return Listing::Unknown;
        return *number == version  ? Listing::Listed
               : *number < version ? Listing::Missing
                                   : Listing::Unknown;
    }
    if (landed != ServerOutcome::NotFoundOrRefused) return Listing::Unknown;
    // None at or below it: the lowest version the server lists confirms it. A list the
    // server refused fails as a call, so a first call that succeeds with nothing is the
    // server's word that the profile holds no version at all: the last one was deleted.
    found.clear();
    const ServerResult first =
        serverCall(client, &qvlink::IClient::GetFirstVersion, toBstr(report).get(), &found);
    switch (first.outcome()) {
    case ServerOutcome::NotFoundOrRefused: return Listing::Missing;
    case ServerOutcome::ServerSaidNo:
    case ServerOutcome::NotReceived: return Listing::Unknown;
    case ServerOutcome::Answered: break;
    }
    const auto lowest = versionNumberOf(found);
    if (!lowest) return Listing::Unknown;
    return *lowest == version  ? Listing::Listed
           : *lowest > version ? Listing::Missing
                               : Listing::Unknown;
}

namespace {

Listing listingIn(const std::optional<QStringList>& names, const QString& name, bool anyCase)
{
    if (!names) return Listing::Unknown;
    const QString wanted = bareName(name);
    const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString& listed : *names)
        if (bareName(listed).compare(wanted, cs) == 0) return Listing::Listed;
    return Listing::Missing;
}

} // namespace

Listing wholeListing(const NameCall& first, const NameCall& next, const QString& name, bool anyCase)
{
    return listingIn(readNames(first, next), name, anyCase);
}

std::optional<QStringList> userIds(qvlink::IClient& client, std::int32_t* first)
{
    com::Variant name;
    return readNames(
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetFirstUserID, n, &name);
        },
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetNextUserID, n, &name);
        },
        first);
}

Listing userIdListing(qvlink::IClient& client, const QString& id)
{
    return listingIn(userIds(client), id.trimmed(), false);
}

Listing reportGroupListing(qvlink::IClient& client, const QString& group)
{
    return wholeListing(
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetFirstGroup, n, com::Variant::missing());
        },
        [&](com::VARIANT* n) { return serverCall(client, &qvlink::IClient::GetNextGroup, n); },
        group.trimmed());
}

namespace {

// A list of access group names and descriptions, read whole for the name.
using GroupNameStep = win::HRESULT (qvlink::IClient::*)(com::VARIANT* name,
                                                        com::VARIANT* description,
                                                        std::int32_t* istat);
Listing groupNameListing(qvlink::IClient& client, GroupNameStep first, GroupNameStep next,
                         const QString& group)
{
    com::Variant description;
    return wholeListing([&](com::VARIANT* n) { return serverCall(client, first, n, &description); },
                        [&](com::VARIANT* n) { return serverCall(client, next, n, &description); },
                        group.trimmed());
}

} // namespace

Listing pageAccessGroupListing(qvlink::IClient& client, const QString& group)
{
    return groupNameListing(client, &qvlink::IClient::GetFirstSecurityGroupName,
                            &qvlink::IClient::GetNextSecurityGroupName, group);
}

Listing userAccessGroupListing(qvlink::IClient& client, const QString& group)
{
    return groupNameListing(client, &qvlink::IClient::GetFirstSupervisorGroupName,
                            &qvlink::IClient::GetNextSupervisorGroupName, group);
}

Listing reportProfileListing(qvlink::IClient& client, const QString& name)
{
    com::Variant description;
    const com::Bstr anyGroup = toBstr(QString());
    return listingOf(
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetFirstReportProfile, anyGroup.get(), n,
                              &description);
        },
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetNextReportProfile, n, &description);
        },
        name.trimmed(), false,
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetLastReportProfile, anyGroup.get(), n,
                              &description);
        });
}

Listing masterIndexListing(qvlink::IClient& client, const QString& name)
{
    return listingOf(
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetFirstMasterIndex, n);
        },
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetNextMasterIndex, n);
        },
        name.trimmed(), false,
        [&](com::VARIANT* n) {
            return serverCall(client, &qvlink::IClient::GetLastMasterIndex, n);
        });
}

Listing importProfileListing(qvlink::IClient& client, const QString& name)
{
    // The fetch raises its "cannot fetch" error only on the server's word that it holds no
    // such profile; any other failure is no answer.
    com::Variant found;
    return importProfileListing(
        serverCall(client, &qvlink::IClient::GetImportProfile, toBstr(name).get(), &found));
}

Listing importProfileListing(const ServerResult& fetched)
{
    // The fetch fails as a call for every reason it brings no profile; only the server's
    // word that it holds none is raised as a refusal.
    const std::optional<ErrorKind> error = fetched.error();
    if (!error) return Listing::Listed;
    return win::FAILED(fetched.hr()) && *error == ErrorKind::Refused ? Listing::Missing
                                                                     : Listing::Unknown;
}

Listing exportTemplateListing(qvlink::IReportVersion& version, const QString& name)
{
    // The list of template information holds every template of the profile, in no order the
    // walk could stop at: it is read to its end, and only a list read whole says "gone".
    com::Variant number;
    com::Variant owner;
    const NameCall first = [&](com::VARIANT* n) {
        return serverCall(version, &qvlink::IReportVersion::GetFirstExportTemplateInfo, n, &number,
                          &owner);
    };
    const NameCall next = [&](com::VARIANT* n) {
        return serverCall(version, &qvlink::IReportVersion::GetNextExportTemplateInfo, n, &number,
                          &owner);
    };
    return wholeListing(first, next, name);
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
    QStringList listedNames;
    for (const QString& name : listed)
        listedNames << bareName(name);
    QStringList gone;
    for (const QString& entry : entries)
        if (!listedNames.contains(bareName(entry))) gone << bareName(entry);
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

QString unaskedNameText(qvlink::IClient* logon, const QString& whatNamed, const QString& said)
{
    return failureText(unaskedName(logon, whatNamed, said));
}

FailureParts unaskedName(qvlink::IClient* logon, const QString& whatNamed, const QString& said)
{
    return failureOf(QStringLiteral("The server could not be asked whether ") + whatNamed +
                         QStringLiteral(" already exists. Nothing was stored."),
                     said, CallRoute(logon));
}

bool agreedToStore(const std::optional<ui::MessageBoxRequest>& question, QWidget* owner)
{
    return !question ||
           ui::MsgBox(question->text, question->style, question->title, owner) == ui::vbYes;
}

} // namespace desk
