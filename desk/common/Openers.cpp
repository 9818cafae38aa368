#include "desk/common/AccessOpeners.h"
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

using ServerDialog = void(QWidget*, const std::shared_ptr<clsServer>&, const QString&);

Opener<void(QWidget*, const std::shared_ptr<clsServer>&,
            const com::ComPtr<qvlink::IMasterIndexDef>&)>&
masterIndexDefinitionDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&,
                       const com::ComPtr<qvlink::IMasterIndexDef>&)>
        opener("masterIndexDefinitionDialog");
    return opener;
}

Opener<ServerDialog>& masterIndexPropertiesDialog()
{
    static Opener<ServerDialog> opener("masterIndexPropertiesDialog");
    return opener;
}

Opener<ServerDialog>& userPropertiesDialog()
{
    static Opener<ServerDialog> opener("userPropertiesDialog");
    return opener;
}

Opener<ServerDialog>& pageAccessGroupPropertiesDialog()
{
    static Opener<ServerDialog> opener("pageAccessGroupPropertiesDialog");
    return opener;
}

Opener<ServerDialog>& userAccessGroupPropertiesDialog()
{
    static Opener<ServerDialog> opener("userAccessGroupPropertiesDialog");
    return opener;
}

} // namespace desk
