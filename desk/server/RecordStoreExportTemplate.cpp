#include "desk/server/RecordStoreExportTemplate.h"

#include "desk/common/BareName.h"
#include "desk/common/ObjectOf.h"
#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ExportProperty.h"
#include "desk/server/ExportTemplateSnapshot.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ServerCall.h"

#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using qvlink::IExportTemplate;

// The owner among a template's values as the store compares them; the dialogs never change it.
StoredValues withOwner(StoredValues values, const QString& owner)
{
    setValue(values, captionOf(exportfield::Owner), bareName(owner));
    return values;
}

} // namespace

QString ExportTemplateTraits::what(const Key& name)
{
    return QStringLiteral("The export template ") + name;
}

ServerRecord<ExportTemplateRecord> ExportTemplateTraits::read(Context& context, const Key& name)
{
    context.onServer.reset();
    context.missing = false;
    com::Variant out;
    const ServerResult got = serverCall(context.version, &qvlink::IReportVersion::GetExportTemplate,
                                        toBstr(name).get(), &out);
    if (got.answered()) {
        context.onServer = objectOf<IExportTemplate>(out);
        if (!context.onServer)
            return {Listing::Unknown, std::nullopt, QStringLiteral("GetExportTemplate Failure")};
        std::optional<StoredValues> values = exportTemplateValues(*context.onServer);
        // Listed, but not read whole: a value that failed is no value the other user stored.
        if (!values) return {Listing::Listed, std::nullopt, QString()};
        return {Listing::Listed, Record{context.onServer, std::move(*values)}, QString()};
    }
    // The lookup's failure says nothing of the template: only the list read whole says "gone".
    const Listing listing = exportTemplateListing(context.version, name);
    if (listing == Listing::Missing) {
        context.missing = true;
        return {Listing::Missing, std::nullopt, QString()};
    }
    return {Listing::Unknown, std::nullopt,
            ReadFault(QStringLiteral("GetExportTemplate Failure"), got.failure())};
}

ExportTemplateRecord ExportTemplateTraits::merged(const Record& edited, const StoredValues& values)
{
    const QString* fields = valueOf(values, captionOf(exportfield::Fields));
    const QString* editedFields = valueOf(edited.values, captionOf(exportfield::Fields));
    return {edited.object, values, fields && editedFields && *fields != *editedFields};
}

std::optional<QString> ExportTemplateTraits::rules(const Record& record)
{
    // The separator is one value, which either side gave whole; the quotation is two, which a
    // merge can take one from each side.
    const QString* quote = valueOf(record.values, captionOf(exportfield::Quote));
    const QString* quoteChar = valueOf(record.values, captionOf(exportfield::QuoteChar));
    if (quote && *quote != QLatin1String("0") && quoteChar && quoteChar->isEmpty())
        return QStringLiteral("Quote Character is required");
    return std::nullopt;
}

NewNameCheck ExportTemplateTraits::newKeyCheck(Context& context, const Key& name)
{
    return newExportTemplateName(exportTemplateListing(context.version, name), name);
}

std::optional<ui::MessageBoxRequest> ExportTemplateTraits::madeAnewQuestion(const Record& loaded,
                                                                            const Record& onServer,
                                                                            const Key& name)
{
    const QString* was = valueOf(loaded.values, captionOf(exportfield::Owner));
    const QString* now = valueOf(onServer.values, captionOf(exportfield::Owner));
    // One owned by nobody since is the same template, its maker's user deleted.
    if (was && now && *now != *was && !now->isEmpty())
        return ui::MessageBoxRequest{
            what(name) +
                QStringLiteral(
                    " has been deleted on the server since this template was read, and ") +
                *now +
                QStringLiteral(" has saved another export template under its name.\r\n\r\n"
                               "Replace theirs with this one?"),
            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QString()};
    // Made anew by its own owner: the server keeps no number or time of the template that
    // would tell, so what it exports (its fields) and where to tell it: its identity fields.
    return identityQuestion(
        what(name), identityItemsOf<IExportTemplate>(fields, loaded.values, onServer.values),
        hooks.madeAnew == MadeAnew::Replaced);
}

ServerResult ExportTemplateTraits::write(Context& context, const Key&, const Record& record)
{
    const com::ComPtr<IExportTemplate> target =
        record.serversFields ? context.onServer : record.object;
    if (!target) return ServerResult(win::E_POINTER);
    // Update stores the object whole: the merged settings go into it first, and a setting that
    // does not go in stores nothing.
    if (writeFields<IExportTemplate>(*target, fields, record.values).failed())
        return ServerResult(win::E_FAIL);
    ServerResult updated = recordWrite(target, &IExportTemplate::Update);
    if (updated.answered()) context.stored = target;
    return updated;
}

ExportTemplateStore storeExportTemplate(qvlink::IReportVersion& version, qvlink::IClient* logon,
                                        const com::ComPtr<IExportTemplate>& edited,
                                        const std::optional<StoredValues>& loaded, const Ask& ask,
                                        const QString& failure)
{
    ExportTemplateStore out;
    const ServerValue<QString> name = serverRead(edited, &IExportTemplate::get_Description);
    const bool named = name.answered();
    const std::optional<StoredValues> mine = named ? exportTemplateValues(*edited) : std::nullopt;
    if (!mine) {
        // What would be stored could not be read whole: nothing is.
        out.answer = {StoreOutcome::Refused,
                      ui::MessageBoxRequest{failure, ui::vbExclamation, QString()}};
        return out;
    }
    using Store = RecordStore<ExportTemplateTraits>;
    // The edited template is the one read, its owner the one it was read with.
    const QString* owner = valueOf(*mine, captionOf(exportfield::Owner));
    const Store store = Store::opened(
        name.value(), loaded ? std::optional(ExportTemplateRecord{
                                   nullptr, withOwner(*loaded, owner ? *owner : QString())})
                             : std::nullopt);
    ExportTemplateContext context{version};
    context.logon = logon;
    out.answer = store.store(context, ExportTemplateRecord{edited, *mine}, ask, failure);
    switch (out.answer.outcome) {
    case StoreOutcome::Stored:
        out.stored = context.stored;
        out.recreated = loaded && context.missing;
        break;
    case StoreOutcome::NothingToStore:
        // The server holds what the merge came to: the edited object, unless the merge took
        // values of the server's over it.
        out.stored = context.onServer && exportTemplateValues(*context.onServer) != mine
                         ? context.onServer
                         : edited;
        break;
    default: break;
    }
    return out;
}

} // namespace desk
