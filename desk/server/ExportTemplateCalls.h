#pragma once
// What the export windows ask of a report's export templates, their fields and the fields'
// test fields: each value read or written alone, in the order the editor asks it, the objects
// a template or field holds, made or deleted by name, and a template fetched, listed, stored
// or deleted. A value's read answers with its failure, which the window shows rather than
// show or store a value the server did not give; a write answers whether it went through.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace desk {

class clsServer;
enum class Listing;

// A template's settings, by what they hold.
enum class ExportTemplateText {
    ReportName,
    Name, // the template's Description, which names it
    ExportMethod,
    StartApplication,
    Application,
    Quote,
    QuoteCharacter,
    Separator,
    TargetDirectory,
    TargetFile,
    PassDataFile,
    CollapseData,
    Owner,
};
enum class ExportTemplateNumber { HeaderRows, FooterRows, Headings, FieldCount };

enum class ExportFieldText { Name, ColumnType, Level, RepeatData };
enum class ExportFieldNumber { Number, TestCount, Line, Column, Width, TargetColumn };

enum class ExportTestFieldText { Name, TestForTrue, Value, Level };
enum class ExportTestFieldNumber { Number, TestType, Line, Column, Width };

[[nodiscard]] ServerValue<QString> readText(const ExportTemplateHandle& object,
                                            ExportTemplateText which);
[[nodiscard]] ServerValue<std::int32_t> readNumber(const ExportTemplateHandle& object,
                                                   ExportTemplateNumber which);
[[nodiscard]] bool writeText(const ExportTemplateHandle& object, ExportTemplateText which,
                             const QString& value);
// FieldCount is the template's own count: it takes no write.
[[nodiscard]] bool writeNumber(const ExportTemplateHandle& object, ExportTemplateNumber which,
                               std::int32_t value);

[[nodiscard]] ServerValue<QString> readText(const ExportFieldHandle& object, ExportFieldText which);
[[nodiscard]] ServerValue<std::int32_t> readNumber(const ExportFieldHandle& object,
                                                   ExportFieldNumber which);
[[nodiscard]] bool writeText(const ExportFieldHandle& object, ExportFieldText which,
                             const QString& value);
[[nodiscard]] bool writeNumber(const ExportFieldHandle& object, ExportFieldNumber which,
                               std::int32_t value);

[[nodiscard]] ServerValue<QString> readText(const ExportTestFieldHandle& object,
                                            ExportTestFieldText which);
[[nodiscard]] ServerValue<std::int32_t> readNumber(const ExportTestFieldHandle& object,
                                                   ExportTestFieldNumber which);
[[nodiscard]] bool writeText(const ExportTestFieldHandle& object, ExportTestFieldText which,
                             const QString& value);
[[nodiscard]] bool writeNumber(const ExportTestFieldHandle& object, ExportTestFieldNumber which,
                               std::int32_t value);

// The same writes where the caller reports a failure by what the server said: the result of the
// write itself.
[[nodiscard]] ServerResult writeValue(const ExportTemplateHandle& object, ExportTemplateText which,
                                      const QString& value);
// FieldCount is the template's own count: its write is refused.
[[nodiscard]] ServerResult writeValue(const ExportTemplateHandle& object,
                                      ExportTemplateNumber which, std::int32_t value);
[[nodiscard]] ServerResult writeValue(const ExportFieldHandle& object, ExportFieldText which,
                                      const QString& value);
[[nodiscard]] ServerResult writeValue(const ExportFieldHandle& object, ExportFieldNumber which,
                                      std::int32_t value);
[[nodiscard]] ServerResult writeValue(const ExportTestFieldHandle& object,
                                      ExportTestFieldText which, const QString& value);
[[nodiscard]] ServerResult writeValue(const ExportTestFieldHandle& object,
                                      ExportTestFieldNumber which, std::int32_t value);

// The template's fields, and a field's test fields (the default one included), in stored
// order; a walk that broke off answers with the call that failed and none of them.
[[nodiscard]] ServerValue<std::vector<ExportFieldHandle>>
exportFieldsOf(const ExportTemplateHandle& exportTemplate);
[[nodiscard]] ServerValue<std::vector<ExportTestFieldHandle>>
exportTestFieldsOf(const ExportFieldHandle& field);
// A field or test field fetched by its number, or made anew, answers with the call's failure
// (ReportExportCalls.h): fetchExportField, fetchExportTestField, createExportField,
// createExportTestField.
// Deletes the field or test field that holds the name.
[[nodiscard]] ServerResult deleteExportField(const ExportTemplateHandle& exportTemplate,
                                             const QString& name);
[[nodiscard]] ServerResult deleteExportTestField(const ExportFieldHandle& field,
                                                 const QString& name);

// The name of the report profile whose templates the version offers, kept since it was opened.
[[nodiscard]] ServerValue<QString> exportProfileName(const ReportVersionHandle& version);
// The template of that name, fetched from the server: none unless the lookup answered with it.
[[nodiscard]] ServerValue<ExportTemplateHandle>
fetchExportTemplate(const ReportVersionHandle& version, const QString& name);
// Whether the profile's list of templates, read whole, holds the name.
[[nodiscard]] Listing exportTemplateListing(const ReportVersionHandle& version,
                                            const QString& name);
// Deletes the template for every user, over the logon the version was opened under.
[[nodiscard]] ServerResult deleteExportTemplate(const clsServer* logon,
                                                const ReportVersionHandle& version,
                                                const QString& name);

// Why the typed range names no pages of the version whole; nothing when it does.
[[nodiscard]] std::optional<QString> exportRangeFault(const ReportVersionHandle& version,
                                                      const QString& range);
// The number of the index the export's pages are filtered by, with the read's failure.
[[nodiscard]] ServerValue<std::int32_t> exportIndexNumber(const IndexDefHandle& index);

// The connections the export windows' calls go over: the logon's and the version's. Either
// may be missing.
[[nodiscard]] CallRoute exportRoute(const clsServer* logon, const ReportVersionHandle& version);

// What a store of an edited template came to.
struct ExportTemplateSaving {
    bool saved = false;
    // The server refused the store (rather than the user's No or a lost answer).
    bool refused = false;
    // The box the store ends with, in its parts; none when the user said No or Cancel to a
    // question.
    std::optional<FailureParts> box{};
    // What the server holds now, once saved: the edited object, or the server's copy.
    ExportTemplateHandle stored{};
    // The store created again a template another client had deleted.
    bool recreated = false;
};
// Stores the edited template under its name, compared against `loaded` (what the caller read;
// nothing for a template never stored). `failure`: the caller's text for a refused store.
[[nodiscard]] ExportTemplateSaving saveExportTemplate(const ReportVersionHandle& version,
                                                      const clsServer* logon,
                                                      const ExportTemplateHandle& edited,
                                                      const std::optional<StoredValues>& loaded,
                                                      const Ask& ask, const QString& failure);
// The template's values as a later store compares them as loaded: none when they could not all
// be read, with the failure of the first read that failed, which the caller reports with its
// route (a lost connection reported as lost). Values not read are no empty ones: each caller
// decides what goes on without them.
struct [[nodiscard]] ExportTemplateLoaded {
    std::optional<StoredValues> values;
    std::optional<ServerFailure> failure;
};
[[nodiscard]] ExportTemplateLoaded
exportTemplateLoadedValues(const ExportTemplateHandle& exportTemplate);
// A copy of the template in a new object of the version: every setting, field and test field,
// its name and owner included; none, with the member that failed, when it could not be made
// whole.
struct ExportTemplateCopied {
    ExportTemplateHandle copy{};
    std::optional<QString> failure{};
};
[[nodiscard]] ExportTemplateCopied copyOfExportTemplate(const ReportVersionHandle& version,
                                                        const ExportTemplateHandle& from);
// Gives the definition dialog's boxes of stored settings their widths.
void setExportTemplateWidths(QWidget& dialog);

} // namespace desk
