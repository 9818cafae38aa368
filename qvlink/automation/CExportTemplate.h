#pragma once
// ExportTemplate: one export template of a report profile with its export fields, made
// and bound by a ReportVersion. Changes stay local until Update sends the whole template.
// Made by CLSID it stays unbound.
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivExportTemplate.h"

#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

class CQuivReport;

class CExportTemplate : public com::Object<CExportTemplate, IExportTemplate,
                                           com::SupportErrorInfoFor<IExportTemplate>> {
public:
    // Reads the named template over the report connection, or makes a new empty one for
    // an empty name; false (and the object unbound) without a connection or when the
    // server has no such template.
    bool Bind(SessionRef session, std::shared_ptr<CQuivReport> report, std::string_view name);

    HRESULT get_PcRptName(BSTR* value) override;
    HRESULT put_PcRptName(BSTR value) override;
    HRESULT get_Description(BSTR* value) override;
    HRESULT put_Description(BSTR value) override;
    HRESULT get_ExportMethod(BSTR* value) override;
    HRESULT put_ExportMethod(BSTR value) override;
    HRESULT get_FlagStartApp(BSTR* value) override;
    HRESULT put_FlagStartApp(BSTR value) override;
    HRESULT get_ApplName(BSTR* value) override;
    HRESULT put_ApplName(BSTR value) override;
    HRESULT get_FlagQuote(BSTR* value) override;
    HRESULT put_FlagQuote(BSTR value) override;
    HRESULT get_QuoteChar(BSTR* value) override;
    HRESULT put_QuoteChar(BSTR value) override;
    HRESULT get_SepChar(BSTR* value) override;
    HRESULT put_SepChar(BSTR value) override;
    HRESULT get_TargetDataDir(BSTR* value) override;
    HRESULT put_TargetDataDir(BSTR value) override;
    HRESULT get_TargetDataFile(BSTR* value) override;
    HRESULT put_TargetDataFile(BSTR value) override;
    HRESULT get_FlagPassDataFile(BSTR* value) override;
    HRESULT put_FlagPassDataFile(BSTR value) override;
    HRESULT get_FlagCollapseData(BSTR* value) override;
    HRESULT put_FlagCollapseData(BSTR value) override;
    HRESULT get_HeaderRows(std::int16_t* value) override;
    HRESULT put_HeaderRows(std::int16_t value) override;
    HRESULT get_FooterRows(std::int16_t* value) override;
    HRESULT put_FooterRows(std::int16_t value) override;
    HRESULT get_FieldCount(std::int32_t* value) override;
    HRESULT GetExportField(std::int32_t lField, VARIANT* pvarExpField,
                           std::int32_t* istat) override;
    HRESULT CreateExportField(VARIANT* pvarExpField, std::int32_t* istat) override;
    HRESULT DeleteExportField(BSTR FieldName, std::int32_t* istat) override;
    HRESULT GetFirstExportField(VARIANT* pvarExpField, std::int32_t* istat) override;
    HRESULT GetNextExportField(VARIANT* pvarExpField, std::int32_t* istat) override;
    HRESULT get_ExportHeadings(std::int32_t* value) override;
    HRESULT put_ExportHeadings(std::int32_t value) override;
    HRESULT get_Owner(BSTR* value) override;
    HRESULT put_Owner(BSTR value) override;
    HRESULT Update(std::int32_t* plStat) override;

private:
    using GetText = std::string (CQuivExportTemplate::*)() const;
    using PutText = void (CQuivExportTemplate::*)(std::string_view);
    HRESULT Get(BSTR* value, GetText get);
    HRESULT Put(BSTR value, PutText put);
    template <class F> HRESULT PutValue(F&& put);
    template <class F> HRESULT TemplateMember(std::int32_t* istat, F&& body);
    // An ExportField for `field` of this template in `out`.
    HRESULT HandOutField(CQuivExportField* field, VARIANT* out, std::int32_t* istat);

    SessionRef session_;
    std::shared_ptr<CQuivReport> report_;
    // Shared with the field objects handed out, which keep the template alive.
    std::shared_ptr<CQuivExportTemplate> template_;
    // The position of the field the walk last handed out; -1 before GetFirstExportField.
    std::int32_t fieldCursor_ = -1;
};

} // namespace qvlink
