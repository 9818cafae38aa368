#pragma once
// ReportCatalog: one report version as the catalogue lists it, an element of a version
// page the Client fetched; the object keeps that page alive. A put changes the element
// alone; nothing goes to the server.
#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivVersion.h"

#include <memory>

namespace qvlink {

class CReportCatalog
    : public com::Object<CReportCatalog, IReportCatalog, com::SupportErrorInfoFor<IReportCatalog>> {
public:
    // False (and the object stays unbound) for no version.
    bool Bind(std::shared_ptr<CQuivVersion> element);

    HRESULT get_Version(std::int32_t* value) override;
    HRESULT put_Version(std::int32_t value) override;
    HRESULT get_FileExtension(BSTR* value) override;
    HRESULT put_FileExtension(BSTR value) override;
    HRESULT get_ArchiveLabel(BSTR* value) override;
    HRESULT put_ArchiveLabel(BSTR value) override;
    HRESULT get_CatalogDate(BSTR* value) override;
    HRESULT put_CatalogDate(BSTR value) override;
    HRESULT get_CatalogTime(BSTR* value) override;
    HRESULT put_CatalogTime(BSTR value) override;
    HRESULT get_FileSize(std::int32_t* value) override;
    HRESULT put_FileSize(std::int32_t value) override;
    HRESULT get_ReportDate(BSTR* value) override;
    HRESULT put_ReportDate(BSTR value) override;
    HRESULT get_ReportTime(BSTR* value) override;
    HRESULT put_ReportTime(BSTR value) override;
    HRESULT get_ReportName(BSTR* value) override;
    HRESULT put_ReportName(BSTR value) override;

private:
    using Getter = std::string (CQuivVersion::*)() const;
    using Setter = void (CQuivVersion::*)(std::string_view);
    HRESULT GetText(BSTR* value, Getter get);
    HRESULT PutText(BSTR value, Setter set);

    Wrapped<CQuivVersion> version_;
};

} // namespace qvlink
