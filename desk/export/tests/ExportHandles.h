/*
 * Each template casts the raw pointer of a test's concrete object to one qvlink interface and
 * passes it to handleOf, so a test can hand its own fake or stub to a window without naming the
 * interface.
 */
#pragma once
// The handles the export windows take, made of the fakes and objects a test holds.
#include "desk/server/HandleAccess.h"
#include "desk/server/Handles.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {

template <class Object>
[[nodiscard]] ReportVersionHandle versionHandle(const com::ComPtr<Object>& v)
{
    // An Object unrelated to the interface fails to compile here.
    return handleOf(static_cast<qvlink::IReportVersion*>(v.get()));
}
template <class Object>
[[nodiscard]] ExportTemplateHandle templateHandle(const com::ComPtr<Object>& t)
{
    return handleOf(static_cast<qvlink::IExportTemplate*>(t.get()));
}
template <class Object> [[nodiscard]] ExportFieldHandle fieldHandle(const com::ComPtr<Object>& f)
{
    return handleOf(static_cast<qvlink::IExportField*>(f.get()));
}
template <class Object>
[[nodiscard]] ExportTestFieldHandle testFieldHandle(const com::ComPtr<Object>& t)
{
    // A null pointer stays null through the cast, so handleOf then receives null.
    return handleOf(static_cast<qvlink::IExportTestField*>(t.get()));
}

} // namespace desk::test
