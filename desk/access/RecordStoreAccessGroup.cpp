#include "desk/access/RecordStoreAccessGroup.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

const QString kGroupDescriptionKey = QStringLiteral("Description");
const QString kGroupMemberPrefix = QStringLiteral("Member ");

// Trailing blanks aside, as the server pads names.
QString memberName(const QString& name)
{
    QString trimmed = name;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    return trimmed;
}

} // namespace

QString AccessGroupTraits::what(const Key& key)
{
    return (key.kind == AccessGroupKind::Page ? QStringLiteral("The page access group ")
                                              : QStringLiteral("The user access group ")) +
           key.name;
}

Held<AccessGroupRecord> AccessGroupTraits::read(Context& context, const Key& key)
{
    MembersOpening held;
    AccessGroupSave save;
    if (lookUpAccessGroup(context.client, key.kind, key.name, held, save) == 0)
        return {Listing::Listed, Record{held.description, held.members}, QString()};
    // The exact lookup, not the name list: one entry asked for the name, and a lookup the
    // server refused or did not answer is no answer.
    com::Variant found;
    const Listing listing = lookupListing([&](std::int32_t* s) {
        const com::Bstr name = toBstr(key.name);
        return key.kind == AccessGroupKind::Page
                   ? context.client.GetSecurityGroup(name.get(), &found, s)
                   : context.client.GetSupervisorGroup(name.get(), &found, s);
    });
    return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
            context.lookupFailure};
}

StoredValues AccessGroupTraits::values(const Record& record)
{
    StoredValues out{{kGroupDescriptionKey, record.description}};
    for (const QString& member : record.members)
        setValue(out, kGroupMemberPrefix + memberName(member), QStringLiteral("1"));
    return out;
}

AccessGroupRecord AccessGroupTraits::merged(const Record& edited, const StoredValues& values)
{
    Record out;
    const QString* description = valueOf(values, kGroupDescriptionKey);
    out.description = description ? *description : edited.description;
    for (const StoredValue& value : values)
        if (value.key.startsWith(kGroupMemberPrefix))
            out.members << value.key.mid(kGroupMemberPrefix.size());
    return out;
}

ServerResult AccessGroupTraits::write(Context& context, const Key& key, const Record& record)
{
    MembersOpening held;
    AccessGroupSave save;
    // The group as the server holds it now; one deleted meanwhile (stored again only after
    // the user said so) through the object the dialog loaded, whose Update creates it.
    if (lookUpAccessGroup(context.client, key.kind, key.name, held, save) != 0)
        save = context.loadedSave;
    if (!save) return ServerResult(win::E_POINTER);
    return ServerResult(win::S_OK, save(record.description, record.members));
}

} // namespace desk
