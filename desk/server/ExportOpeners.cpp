/*
 * Gives out the six openers through which the export template dialogs are reached. Each function
 * keeps its opener as a local static, built under its name on the first call and handed back by
 * reference, so the code that installs a dialog and the code that opens it meet at the same
 * object.
 */
#include "desk/server/ExportOpeners.h"

namespace desk {

Opener<bool(const ExportFieldEditRequest&)>& exportFieldDialog()
{
    // Being static inside the function, the opener is built once even if first calls race, and it
    // exists before any caller can use it, whatever order the source files initialise their
    // globals in.
    static Opener<bool(const ExportFieldEditRequest&)> opener("exportFieldDialog");
    return opener;
}

Opener<bool(const ExportTestFieldEditRequest&)>& exportTestFieldDialog()
{
    static Opener<bool(const ExportTestFieldEditRequest&)> opener("exportTestFieldDialog");
    return opener;
}

Opener<ExportTemplateDefResult(QWidget*, const ReportVersionHandle&, const ExportTemplateHandle&,
                               const ExportTemplateDefBase&)>&
exportTemplateDefDialog()
{
    static Opener<ExportTemplateDefResult(QWidget*, const ReportVersionHandle&,
                                          const ExportTemplateHandle&,
                                          const ExportTemplateDefBase&)>
        opener("exportTemplateDefDialog");
    return opener;
}

Opener<ExportTemplateListResult(QWidget*, const std::shared_ptr<clsServer>&,
                                const ReportVersionHandle&)>&
exportTemplateListDialog()
{
    static Opener<ExportTemplateListResult(QWidget*, const std::shared_ptr<clsServer>&,
                                           const ReportVersionHandle&)>
        opener("exportTemplateListDialog");
    return opener;
}

Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const ReportVersionHandle&)>&
exportTemplateUserListDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const ReportVersionHandle&)>
        opener("exportTemplateUserListDialog");
    return opener;
}

Opener<void(const ExportRequest&)>& exportDialog()
{
    static Opener<void(const ExportRequest&)> opener("exportDialog");
    return opener;
}

} // namespace desk
