/*
 * Gives COM properties to one CQuivVersion element. Text properties pass a member pointer to
 * GetText or PutText, which make the bound check and convert the string, while the two number
 * properties check and cast on their own. Puts write into the bound element, so a later get
 * through this object reads the new value.
 */
#include "qvlink/automation/CReportCatalog.h"

#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

bool CReportCatalog::Bind(std::shared_ptr<CQuivVersion> element)
{
    // Refusing null here leaves version_ untouched, so an earlier element stays bound.
    if (!element) return false;
    version_.bindElement(std::move(element));
    return true;
}

HRESULT CReportCatalog::GetText(BSTR* value, Getter get)
{
    return getterMember(CLSID_ReportCatalog, value, [&] {
        // The placeholder is built as a std::string so that both branches have one type.
        return newString(value, version_.bound() ? (version_.get()->*get)() : std::string(" "));
    });
}

HRESULT CReportCatalog::PutText(BSTR value, Setter set)
{
    return com::guardedMember(CLSID_ReportCatalog, [&] {
        // An unbound object skips the conversion as well as the store and still answers S_OK.
        if (version_.bound()) (version_.get()->*set)(ansiOf(value));
        return win::S_OK;
    });
}

HRESULT CReportCatalog::get_Version(std::int32_t* value)
{
    return giveNumber(value, version_.bound() ? static_cast<std::int32_t>(version_->Version()) : 0);
}

HRESULT CReportCatalog::put_Version(std::int32_t value)
{
    // The cast keeps the bits and refuses nothing: -1 is passed on as 4294967295.
    if (version_.bound()) version_->Version(static_cast<std::uint32_t>(value));
    return win::S_OK;
}

HRESULT CReportCatalog::get_FileSize(std::int32_t* value)
{
    return giveNumber(value,
                      version_.bound() ? static_cast<std::int32_t>(version_->FileSize()) : 0);
}

HRESULT CReportCatalog::put_FileSize(std::int32_t value)
{
    // Negative sizes are not refused but wrap in the same way, so -2 is passed on as 4294967294.
    if (version_.bound()) version_->FileSize(static_cast<std::uint32_t>(value));
    return win::S_OK;
}

HRESULT CReportCatalog::get_FileExtension(BSTR* value)
{
    // The record uses one name for getter and setter. The parameter type, Getter here and Setter
    // in the put, picks the overload.
    return GetText(value, &CQuivVersion::Extension);
}

HRESULT CReportCatalog::put_FileExtension(BSTR value)
{
    return PutText(value, &CQuivVersion::Extension);
}

HRESULT CReportCatalog::get_ArchiveLabel(BSTR* value)
{
    return GetText(value, &CQuivVersion::ArchiveLabel);
}

HRESULT CReportCatalog::put_ArchiveLabel(BSTR value)
{
    return PutText(value, &CQuivVersion::ArchiveLabel);
}

HRESULT CReportCatalog::get_CatalogDate(BSTR* value)
{
    // The catalogue date and the report date are separate values of the record, so a put to one
    // does not go to the other.
    return GetText(value, &CQuivVersion::DateOfCtlg);
}

HRESULT CReportCatalog::put_CatalogDate(BSTR value)
{
    return PutText(value, &CQuivVersion::DateOfCtlg);
}

HRESULT CReportCatalog::get_CatalogTime(BSTR* value)
{
    return GetText(value, &CQuivVersion::TimeOfCtlg);
}

HRESULT CReportCatalog::put_CatalogTime(BSTR value)
{
    return PutText(value, &CQuivVersion::TimeOfCtlg);
}

HRESULT CReportCatalog::get_ReportDate(BSTR* value)
{
    return GetText(value, &CQuivVersion::ReportDate);
}

HRESULT CReportCatalog::put_ReportDate(BSTR value)
{
    return PutText(value, &CQuivVersion::ReportDate);
}

HRESULT CReportCatalog::get_ReportTime(BSTR* value)
{
    return GetText(value, &CQuivVersion::ReportTime);
}

HRESULT CReportCatalog::put_ReportTime(BSTR value)
{
    return PutText(value, &CQuivVersion::ReportTime);
}

HRESULT CReportCatalog::get_ReportName(BSTR* value)
{
    // The report name is the record's Profile value; the record member has a different name from
    // the property.
    return GetText(value, &CQuivVersion::Profile);
}

HRESULT CReportCatalog::put_ReportName(BSTR value)
{
    return PutText(value, &CQuivVersion::Profile);
}

} // namespace qvlink
