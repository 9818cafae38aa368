#include "desk/common/IndexDefOpeners.h"
#include "desk/common/LogonOpeners.h"
#include "desk/common/ReportOpeners.h"
#include "desk/common/UserOpeners.h"

namespace desk {

Opener<com::ComPtr<qvlink::IClient>(QWidget*, const QString&, const QString&)>& logonDialog()
{
    static Opener<com::ComPtr<qvlink::IClient>(QWidget*, const QString&, const QString&)> opener(
        "logonDialog");
    return opener;
}

Opener<void(QWidget*, const QString&, const ServerCollection&)>& registerServerDialog()
{
    static Opener<void(QWidget*, const QString&, const ServerCollection&)> opener(
        "registerServerDialog");
    return opener;
}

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

Opener<void(const OpenVersionRequest&)>& openReportWindow()
{
    static Opener<void(const OpenVersionRequest&)> opener("openReportWindow");
    return opener;
}

Opener<void(const ProfileDefinitionRequest&)>& openProfileDefinition()
{
    static Opener<void(const ProfileDefinitionRequest&)> opener("openProfileDefinition");
    return opener;
}

Opener<bool(QWidget*, const com::ComPtr<qvlink::IReportProfile>&)>& indexDefinitionsDialog()
{
    static Opener<bool(QWidget*, const com::ComPtr<qvlink::IReportProfile>&)> opener(
        "indexDefinitionsDialog");
    return opener;
}

Opener<bool(const IndexFieldEntryRequest&)>& indexFieldDialog()
{
    static Opener<bool(const IndexFieldEntryRequest&)> opener("indexFieldDialog");
    return opener;
}

Opener<bool(const IndexFieldEntryRequest&)>& indexTestFieldDialog()
{
    static Opener<bool(const IndexFieldEntryRequest&)> opener("indexTestFieldDialog");
    return opener;
}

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

Opener<std::optional<QString>(QWidget*, const std::shared_ptr<clsServer>&, AccessGroupKind)>&
newAccessGroupDialog()
{
    static Opener<std::optional<QString>(QWidget*, const std::shared_ptr<clsServer>&,
                                         AccessGroupKind)>
        opener("newAccessGroupDialog");
    return opener;
}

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
