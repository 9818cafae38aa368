#pragma once
// The export template dialogs as the report window opens them (installed by desk/app). Each
// is shown modal over its owner; changes to a template stay in the object until it is
// stored.
#include "desk/common/Opener.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace desk {

class clsServer;

// A new export field (names given: the ones its name must differ from) or an existing one.
struct ExportFieldEditRequest {
    QWidget* owner = nullptr;
    ExportFieldHandle field{};
    std::optional<QStringList> names{};
    QString templateName{};
    // The version whose template holds the field, where the caller has it: a failure then
    // says when its connection is lost.
    ReportVersionHandle version{};
    // The logon the version was opened under: a failure then says when it is lost, which
    // opening the report again does not mend.
    std::shared_ptr<clsServer> logon{};
};

struct ExportTestFieldEditRequest {
    QWidget* owner = nullptr;
    ExportTestFieldHandle field{};
    std::optional<QStringList> names{};
    QString templateName{};
    QString fieldName{};
    ReportVersionHandle version{};      // as the field editor's
    std::shared_ptr<clsServer> logon{}; // as the field editor's
};

// What the caller knows of the template it hands the definition dialog, which its Save
// compares against what the server holds then.
struct ExportTemplateDefBase {
    // What the server stored when the caller read the template, when the caller has changed
    // the object since; none when the object as the dialog opens it is what was read.
    std::optional<StoredValues> loaded{};
    // Made by the caller and never stored: Save stores it as a new template.
    bool neverStored = false;
    // The logon the version was opened under, where the caller has it: a refused Save then
    // says when the server has ended the session.
    std::shared_ptr<clsServer> logon{};
};

// A template's definition: `Description` "New" defines a new one.
struct ExportTemplateDefResult {
    bool ok = false;     // closed with OK; the object holds the accepted definition
    bool cancel = false; // closed with Cancel after the user agreed to discard changes
    bool save = false;   // closed by its own Save
    // What Save stored: the object handed in, or the server's own when its fields were kept.
    ExportTemplateHandle stored{};
    // Save stored again a template another client had deleted (for every user).
    bool recreated = false;
};

struct ExportTemplateListResult {
    bool listChanged = false;
    QString templateSelected{};
    QStringList stored{}; // templates the list's Edit stored
};

// The viewer's result for an export that wrote its file whole and in place, after which
// the page shown before could not be shown again: the export succeeded.
inline constexpr std::int32_t kExportedButNotShownAgain = 0x20000001;
// The viewer's results for an export that wrote nothing and is no failure: the user cancelled
// it, or declined every page; and for one the server refused a page of part-way. RunResult.h
// tells them apart.
inline constexpr std::int32_t kExportCancelled = 0x20000002;
inline constexpr std::int32_t kExportNothingChosen = 0x20000003;
inline constexpr std::int32_t kExportPageRefused = 0x20000004;

// The report window's viewer as the export dialog uses it.
class ExportViewer {
public:
    virtual ~ExportViewer() = default;
    [[nodiscard]] virtual ExportTemplateHandle exportTemplate() = 0;
    virtual void setExportTemplate(const ExportTemplateHandle& exportTemplate) = 0;
    // The viewer's result, 0 or kExportedButNotShownAgain for success, answered; a call that
    // failed without one answers with its failure, which the dialog shows.
    [[nodiscard]] virtual ServerValue<std::int32_t>
    exportPage(const QString& file, bool overwrite, const ExportTemplateHandle& exportTemplate) = 0;
    [[nodiscard]] virtual ServerValue<std::int32_t>
    exportReport(const QString& file, bool overwrite, const QString& range,
                 std::int32_t indexNumber, const SearchCriteriaCollectionHandle& criteria,
                 const ExportTemplateHandle& exportTemplate, bool autoExport) = 0;
    // Asks the export running now to stop before its next page: it then answers that it was
    // cancelled, the file as it was.
    virtual void cancelExport() = 0;
    // The number of the page shown now, which an export walks; 0 when it cannot be told.
    [[nodiscard]] virtual std::int32_t pageShown() = 0;
    // The last page the user may see, which page level security may put before the end of
    // the version's count; nothing when it cannot be told.
    [[nodiscard]] virtual std::optional<std::int32_t> lastPageSeen() = 0;
};

// A named index filter of the report window: the index it searches and its criteria.
struct ExportFilter {
    QString name{};
    QString indexName{};
    SearchCriteriaCollectionHandle criteria{}; // none while the filter has no criteria
};

struct ExportRequest {
    QWidget* owner = nullptr;
    ReportVersionHandle version{};
    // The logon the version was opened under: a failure's box says when it is lost.
    std::shared_ptr<clsServer> logon{};
    ExportViewer* viewer = nullptr;
    // The version's index definitions under their names.
    std::vector<std::pair<QString, IndexDefHandle>> indexes{};
    // The report window's named index filters.
    std::vector<ExportFilter> filters{};
    SearchCriteriaCollectionHandle simpleSearch{};
    QString indexMode{};
    QString serverName{};
};

Opener<bool(const ExportFieldEditRequest&)>& exportFieldDialog();
Opener<bool(const ExportTestFieldEditRequest&)>& exportTestFieldDialog();
Opener<ExportTemplateDefResult(QWidget*, const ReportVersionHandle&, const ExportTemplateHandle&,
                               const ExportTemplateDefBase&)>&
exportTemplateDefDialog();
Opener<ExportTemplateListResult(QWidget*, const std::shared_ptr<clsServer>&,
                                const ReportVersionHandle&)>&
exportTemplateListDialog();
Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const ReportVersionHandle&)>&
exportTemplateUserListDialog();
Opener<void(const ExportRequest&)>& exportDialog();

} // namespace desk
