#include "desk/server/ReportExportCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;
using qvlink::IReportVersion;

// The object a call handed out, with the call's result.
template <class I, class Call> ServerValue<Handle<I>> madeBy(Call&& call)
{
    com::Variant out;
    ServerResult result = call(&out);
    const auto object = answeredObject<I>(result, out);
    return {std::move(result), handleOf(object)};
}

} // namespace

ServerValue<std::int32_t> exportTemplatesAllowed(const ReportVersionHandle& handle)
{
    IReportVersion* version = objectIn(handle);
    if (!version) return {ServerResult(win::E_POINTER), 0};
    return serverRead(*version, &IReportVersion::IsExportTemplateAllowed);
}

ServerValue<ExportTemplateHandle> createExportTemplate(const ReportVersionHandle& handle)
{
    IReportVersion* version = objectIn(handle);
    if (!version) return {ServerResult(win::E_POINTER), ExportTemplateHandle()};
    return madeBy<IExportTemplate>([&](com::VARIANT* out) {
        return serverCall(*version, &IReportVersion::CreateExportTemplate, out);
    });
}

ServerValue<ExportFieldHandle> createExportField(const ExportTemplateHandle& handle)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return {ServerResult(win::E_POINTER), ExportFieldHandle()};
    return madeBy<IExportField>([&](com::VARIANT* out) {
        return serverCall(*t, &IExportTemplate::CreateExportField, out);
    });
}

ServerValue<ExportTestFieldHandle> createExportTestField(const ExportFieldHandle& handle)
{
    IExportField* f = objectIn(handle);
    if (!f) return {ServerResult(win::E_POINTER), ExportTestFieldHandle()};
    return madeBy<IExportTestField>([&](com::VARIANT* out) {
        return serverCall(*f, &IExportField::CreateExportTestField, out);
    });
}

ServerValue<ExportTestFieldHandle> fetchExportTestField(const ExportFieldHandle& handle,
                                                        std::int32_t number)
{
    IExportField* f = objectIn(handle);
    if (!f) return {ServerResult(win::E_POINTER), ExportTestFieldHandle()};
    return madeBy<IExportTestField>([&](com::VARIANT* out) {
        return serverCall(*f, &IExportField::GetExportTestField, number, out);
    });
}

std::optional<std::vector<ExportFieldEntry>> exportFieldEntries(const ExportTemplateHandle& handle)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return std::nullopt;
    WholeRead read;
    std::vector<ExportFieldEntry> fields;
    read.walk<IExportField>(
        [&](com::VARIANT* item) {
            return serverCall(*t, &IExportTemplate::GetFirstExportField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(*t, &IExportTemplate::GetNextExportField, item);
        },
        [&](IExportField& f) {
            fields.push_back({read.value(f, &IExportField::get_FieldNumber),
                              read.text(f, &IExportField::get_ColumnName)});
        });
    if (read.failed()) return std::nullopt;
    return fields;
}

std::optional<std::vector<ExportFieldEntry>> exportTestFieldEntries(const ExportFieldHandle& handle)
{
    IExportField* f = objectIn(handle);
    if (!f) return std::nullopt;
    WholeRead read;
    std::vector<ExportFieldEntry> tests;
    read.walk<IExportTestField>(
        [&](com::VARIANT* item) { return serverCall(*f, &IExportField::GetFirstTestField, item); },
        [&](com::VARIANT* item) { return serverCall(*f, &IExportField::GetNextTestField, item); },
        [&](IExportTestField& test) {
            QString name = read.text(test, &IExportTestField::get_FieldName);
            const std::int32_t number = read.value(test, &IExportTestField::get_FieldNum);
            tests.push_back({number, std::move(name)});
        });
    if (read.failed()) return std::nullopt;
    return tests;
}

} // namespace desk
