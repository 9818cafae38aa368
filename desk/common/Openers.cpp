#include "desk/common/ExportOpeners.h"
#include "desk/common/IndexDefOpeners.h"
#include "desk/common/LogonOpeners.h"
#include "desk/common/ReportOpeners.h"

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

Opener<bool(const ExportFieldEditRequest&)>& exportFieldDialog()
{
    static Opener<bool(const ExportFieldEditRequest&)> opener("exportFieldDialog");
    return opener;
}

Opener<bool(const ExportTestFieldEditRequest&)>& exportTestFieldDialog()
{
    static Opener<bool(const ExportTestFieldEditRequest&)> opener("exportTestFieldDialog");
    return opener;
}

Opener<ExportTemplateDefResult(QWidget*, const com::ComPtr<qvlink::IReportVersion>&,
                               const com::ComPtr<qvlink::IExportTemplate>&)>&
exportTemplateDefDialog()
{
    static Opener<ExportTemplateDefResult(QWidget*, const com::ComPtr<qvlink::IReportVersion>&,
                                          const com::ComPtr<qvlink::IExportTemplate>&)>
        opener("exportTemplateDefDialog");
    return opener;
}

Opener<ExportTemplateListResult(QWidget*, const std::shared_ptr<clsServer>&,
                                const com::ComPtr<qvlink::IReportVersion>&)>&
exportTemplateListDialog()
{
    static Opener<ExportTemplateListResult(QWidget*, const std::shared_ptr<clsServer>&,
                                           const com::ComPtr<qvlink::IReportVersion>&)>
        opener("exportTemplateListDialog");
    return opener;
}

Opener<void(QWidget*, const std::shared_ptr<clsServer>&,
            const com::ComPtr<qvlink::IReportVersion>&)>&
exportTemplateUserListDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&,
                       const com::ComPtr<qvlink::IReportVersion>&)>
        opener("exportTemplateUserListDialog");
    return opener;
}

Opener<void(const ExportRequest&)>& exportDialog()
{
    static Opener<void(const ExportRequest&)> opener("exportDialog");
    return opener;
}

} // namespace desk
