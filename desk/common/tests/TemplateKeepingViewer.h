#pragma once
// The report window's viewer as the export dialog uses it: it holds the template chosen and
// exports nothing, so that a test is about the dialog's own reads.
#include "desk/server/ExportOpeners.h"

namespace desk::test {

class TemplateKeepingViewer : public ExportViewer {
public:
    ExportTemplateHandle exportTemplate() override { return chosen; }
    void setExportTemplate(const ExportTemplateHandle& t) override { chosen = t; }
    ServerValue<std::int32_t> exportPage(const QString&, bool, const ExportTemplateHandle&) override
    {
        return {ServerResult(win::S_OK), 0};
    }
    ServerValue<std::int32_t> exportReport(const QString&, bool, const QString&, std::int32_t,
                                           const SearchCriteriaCollectionHandle&,
                                           const ExportTemplateHandle&, bool) override
    {
        return {ServerResult(win::S_OK), 0};
    }
    void cancelExport() override {}
    std::int32_t pageShown() override { return 0; }
    std::optional<std::int32_t> lastPageSeen() override { return lastSeen; }
    std::optional<std::int32_t> lastSeen;
    ExportTemplateHandle chosen;
};

} // namespace desk::test
