/*
 * Holds the one opener of each server, profile and access dialog, as a static inside the function
 * that returns it. The reference returned is to that same object on every call, so what is
 * installed through it at start-up is what later callers run. Install has to come before the first
 * use, since calling an empty opener ends the program with the name given here.
 */
#include "desk/common/AccessOpeners.h"
#include "desk/common/LogonOpeners.h"
#include "desk/common/ProfileOpeners.h"
#include "desk/common/UserOpeners.h"

namespace desk {

Opener<clsServer(QWidget*, const QString&, const QString&)>& logonDialog()
{
    // Built on the first call, so code that runs before main in another file can already use it.
    // The language also lets only one thread build it when several arrive together.
    static Opener<clsServer(QWidget*, const QString&, const QString&)> opener("logonDialog");
    return opener;
}

// The collection goes through as a reference, not a copy: the installed function sees the caller's
// own and must not keep the reference after it returns.
Opener<void(QWidget*, const QString&, const ServerCollection&)>& registerServerDialog()
{
    static Opener<void(QWidget*, const QString&, const ServerCollection&)> opener(
        "registerServerDialog");
    return opener;
}

// Has the same type as logonDefaultsDialog, so an installer that mixes up the two still compiles
// and the wrong window opens.
Opener<void(QWidget*, const std::shared_ptr<clsServer>&)>& serverPropertiesDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&)> opener(
        "serverPropertiesDialog");
    return opener;
}

Opener<void(QWidget*, const std::shared_ptr<clsServer>&)>& logonDefaultsDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&)> opener("logonDefaultsDialog");
    return opener;
}

using ProfilePropertiesOpener =
    Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const QString&)>;
// The alias is only another spelling of the type in the header. The two must stay the same, since
// functions that differ in nothing but their return type do not compile.
ProfilePropertiesOpener& reportProfilePropertiesDialog()
{
    static ProfilePropertiesOpener opener("reportProfilePropertiesDialog");
    return opener;
}

// Takes a single request, so the owner window travels inside it and is null unless the caller sets
// it.
Opener<void(const VersionPropertiesRequest&)>& versionPropertiesDialog()
{
    static Opener<void(const VersionPropertiesRequest&)> opener("versionPropertiesDialog");
    return opener;
}

using ReArchiveOpener = Opener<std::optional<QString>(QWidget*, const std::shared_ptr<clsServer>&,
                                                      const QString&, std::int32_t)>;
// The caller has to test the result before using it: an empty optional is a cancelled or failed
// choice, while the text "None" is a choice the user made.
ReArchiveOpener& reArchiveDialog()
{
    static ReArchiveOpener opener("reArchiveDialog");
    return opener;
}

using SelectProfileOpener =
    Opener<QString(QWidget*, const std::shared_ptr<clsServer>&, const QString&)>;
// With a plain string as the result, "" is the only sign that nothing was picked; reArchiveDialog
// uses an optional for that.
SelectProfileOpener& selectReportProfileDialog()
{
    static SelectProfileOpener opener("selectReportProfileDialog");
    return opener;
}

using NamedOnServerOpener =
    Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const QString&)>;
// Shares its type with importProfilePropertiesDialog and retrievalLimitDialog, so the compiler
// does not notice when one is installed in place of another.
NamedOnServerOpener& importProfileDialog()
{
    static NamedOnServerOpener opener("importProfileDialog");
    return opener;
}

NamedOnServerOpener& importProfilePropertiesDialog()
{
    static NamedOnServerOpener opener("importProfilePropertiesDialog");
    return opener;
}

Opener<void(QWidget*, const std::shared_ptr<clsServer>&)>& serverImportDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&)> opener("serverImportDialog");
    return opener;
}

using CopyOpener =
    Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const ServerList&, const QString&)>;
// The list of targets is passed by reference, but its entries are shared pointers: a copy of one
// keeps that server alive after the call.
CopyOpener& reportProfileCopyDialog()
{
    static CopyOpener opener("reportProfileCopyDialog");
    return opener;
}

NamedOnServerOpener& retrievalLimitDialog()
{
    static NamedOnServerOpener opener("retrievalLimitDialog");
    return opener;
}

} // namespace desk

namespace desk {

namespace {

using ServerDialog = Opener<void(QWidget*, const std::shared_ptr<clsServer>&)>;
using NamedDialog = Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const QString&)>;
using NamedChoice = Opener<bool(QWidget*, const std::shared_ptr<clsServer>&, const QString&)>;

} // namespace

ServerDialog& newUserDialog()
{
    static ServerDialog opener("newUserDialog");
    return opener;
}

NamedDialog& updateUserDialog()
{
    static NamedDialog opener("updateUserDialog");
    return opener;
}

NamedDialog& passwordDialog()
{
    static NamedDialog opener("passwordDialog");
    return opener;
}

NamedDialog& userGroupsDialog()
{
    static NamedDialog opener("userGroupsDialog");
    return opener;
}

NamedDialog& groupUsersDialog()
{
    static NamedDialog opener("groupUsersDialog");
    return opener;
}

// The installed function must return a bool, as one that returns nothing does not convert. The
// other way round, a function with a result fits a NamedDialog and its answer is dropped unseen.
NamedChoice& profileGroupsDialog()
{
    static NamedChoice opener("profileGroupsDialog");
    return opener;
}

NamedChoice& groupProfilesDialog()
{
    static NamedChoice opener("groupProfilesDialog");
    return opener;
}

// One opener takes the kind of group on each call, whereas the properties dialogs below have an
// opener for page groups and another for user groups.
Opener<std::optional<QString>(QWidget*, const std::shared_ptr<clsServer>&, AccessGroupKind)>&
newAccessGroupDialog()
{
    static Opener<std::optional<QString>(QWidget*, const std::shared_ptr<clsServer>&,
                                         AccessGroupKind)>
        opener("newAccessGroupDialog");
    return opener;
}

NamedDialog& userPropertiesDialog()
{
    static NamedDialog opener("userPropertiesDialog");
    return opener;
}

NamedDialog& pageAccessGroupPropertiesDialog()
{
    static NamedDialog opener("pageAccessGroupPropertiesDialog");
    return opener;
}

NamedDialog& userAccessGroupPropertiesDialog()
{
    static NamedDialog opener("userAccessGroupPropertiesDialog");
    return opener;
}

// Differs from securityFieldValuesDialog only in giving no result, so that dialog's function would
// also fit here and lose its answer.
Opener<void(QWidget*, const std::shared_ptr<clsServer>&, FieldValueOwner, const QString&)>&
securityIndexesDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&, FieldValueOwner,
                       const QString&)>
        opener("securityIndexesDialog");
    return opener;
}

// No owner window is passed, unlike the other access dialogs, so the installed function cannot
// learn from its arguments which window it was opened from.
Opener<void(const std::shared_ptr<clsServer>&, const QString&)>& commandSecurityDialog()
{
    static Opener<void(const std::shared_ptr<clsServer>&, const QString&)> opener(
        "commandSecurityDialog");
    return opener;
}

// The kind comes before the name and has to match the group named, because the opener passes both
// on unchecked.
Opener<bool(QWidget*, const std::shared_ptr<clsServer>&, AccessGroupKind, const QString&)>&
accessGroupMembersDialog()
{
    static Opener<bool(QWidget*, const std::shared_ptr<clsServer>&, AccessGroupKind,
                       const QString&)>
        opener("accessGroupMembersDialog");
    return opener;
}

NamedDialog& inheritAccessDialog()
{
    static NamedDialog opener("inheritAccessDialog");
    return opener;
}

Opener<bool(QWidget*, const std::shared_ptr<clsServer>&, FieldValueOwner, const QString&)>&
securityFieldValuesDialog()
{
    static Opener<bool(QWidget*, const std::shared_ptr<clsServer>&, FieldValueOwner,
                       const QString&)>
        opener("securityFieldValuesDialog");
    return opener;
}

} // namespace desk
