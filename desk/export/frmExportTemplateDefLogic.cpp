#include "desk/export/frmExportTemplateDefLogic.h"

#include "desk/export/ExportCodes.h"
#include "desk/export/ExportEditTexts.h"
#include "desk/export/ExportWholeWrite.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/FailureBox.h"
#include "desk/server/OfferedTemplates.h"
#include "desk/server/ReportExportCalls.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace desk {

namespace {

constexpr std::int32_t kNewHelp = 450;
constexpr std::int32_t kEditHelp = 451;
constexpr std::int32_t kCopyHelp = 452;
constexpr int kTypeCell = 5;
constexpr int kOrdCell = 7;

ui::MessageBoxRequest errorBox(const QString& text)
{
    return {text, ui::vbCritical, QStringLiteral("Error")};
}

ExportTemplateRefusal refusal(const QString& text, ExportTemplateBox box)
{
    return {{text, ui::vbOKOnly, QString()}, box};
}

QString ordText(std::int32_t number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

ExportFieldRow exportFieldRow(const ExportFieldValues& f, const ExportFieldRow* previous)
{
    const bool page = f.level == ExportCodes::kPageLevel;
    QString type = ExportCodes::FieldListText(f.columnType)
                       .value_or(previous ? previous->cells.at(kTypeCell) : QString());
    ExportFieldRow row;
    row.number = f.number;
    row.cells =
        QStringList{f.name,
                    page ? QString::number(f.line + 1LL) : QString(),
                    QString::number(f.column + 1LL),
                    QString::number(f.width),
                    page ? QStringLiteral("Page") : QStringLiteral("Detail"),
                    type,
                    f.repeat == QStringLiteral("Y") ? QStringLiteral("Yes") : QStringLiteral("No"),
                    ordText(row.number)};
    return row;
}

CallRoute frmExportTemplateDefLogic::route() const
{
    return exportRoute(base_.logon.get(), RptVersion_);
}

ExportTemplateOpening frmExportTemplateDefLogic::Load()
{
    Ok_ = Save_ = Cancel_ = changed_ = renumber_ = false;
    stored_.reset();
    opened_.reset();
    recreated_ = false;
    rows_.clear();
    description_.clear();
    fieldsUnread_.reset();
    ExportTemplateOpening out;
    auto read = readExportTemplateValues(ExpTemplate_);
    if (read.failed()) {
        out.unread =
            unreadBox(QStringLiteral("The export template could not be read."), read, route());
        // Nothing read is shown, so nothing may be stored.
        out.saveEnabled = out.okEnabled = saveEnabled_ = false;
        fieldsUnread_ = out.unread;
        return out;
    }
    const ExportTemplateValues values = read.take();
    description_ = values.name;
    mode_ = description_ == QStringLiteral("New")    ? ExportTemplateMode::New
            : description_ == QStringLiteral("Copy") ? ExportTemplateMode::Copy
                                                     : ExportTemplateMode::Edit;
    out.mode = mode_;
    if (mode_ == ExportTemplateMode::New) {
        out.caption = QStringLiteral("New Export Template");
        out.helpContext = kNewHelp;
        // A new template starts in the user's home directory, the place users keep files.
        out.settings.directory = directoryLeft(home_.isEmpty() ? QDir::homePath() : home_);
        out.settings.extension = QStringLiteral(".XLS");
        out.saveEnabled = false;
        saveEnabled_ = false;
        return out;
    }
    const ExportTemplateHandle& t = ExpTemplate_;
    ExportTemplateSettings& s = out.settings;
    s.directory = values.directory;
    s.extension = values.file;
    if (mode_ == ExportTemplateMode::Copy) {
        out.caption = QStringLiteral("Copy Export Template");
        out.helpContext = kCopyHelp;
        out.okEnabled = false;
    } else {
        out.caption = QStringLiteral("Edit Export Template ");
        out.helpContext = kEditHelp;
        out.shownName = description_;
        out.saveEnabled = values.fieldCount != 0;
        if (base_.loaded) loaded_ = *base_.loaded;
    }
    saveEnabled_ = out.saveEnabled;
    s.headings = values.headings == 1;
    s.collapse = values.collapse == QStringLiteral("1");
    s.noSeparator = values.separator == QStringLiteral("?");
    s.separator = s.noSeparator ? QString() : values.separator;
    s.quote = values.quote == QStringLiteral("0") ? 0 : values.quote == QStringLiteral("1") ? 1 : 2;
    s.quoteChar = values.quoteChar;
    opened_ = Opened{s, values};
    // Fewer fields shown, or fields shown with values the server did not give, would be
    // stored as the template's fields.
    const QString unreadFields =
        QStringLiteral("The fields of the export template could not be read.");
    const auto fields = exportFieldsOf(t);
    if (fields.failed()) {
        fieldsUnread_ = unreadBox(unreadFields, fields, route());
    } else {
        for (const auto& f : fields.value()) {
            auto field = readExportFieldValues(f);
            if (field.failed()) {
                fieldsUnread_ = unreadBox(unreadFields, field, route());
                break;
            }
            rows_.push_back(exportFieldRow(field.value()));
        }
    }
    // Save compares the dialog's changes against the values as loaded: without them it could not
    // tell another user's change from this one's, and would undo it. The dialog opens as for
    // fields it could not read: it shows none and stores nothing.
    if (!fieldsUnread_ && mode_ == ExportTemplateMode::Edit && !base_.loaded &&
        !base_.neverStored) {
        ExportTemplateLoaded asLoaded = exportTemplateLoadedValues(t);
        if (asLoaded.values)
            loaded_ = std::move(*asLoaded.values);
        else
            fieldsUnread_ = unreadBox(QStringLiteral("The export template could not be read."),
                                      asLoaded.failure, route());
    }
    if (fieldsUnread_) {
        rows_.clear();
        out.message = fieldsUnread_;
        out.saveEnabled = out.okEnabled = saveEnabled_ = false;
        return out;
    }
    sortRows();
    return out;
}

void frmExportTemplateDefLogic::sortRows()
{
    std::stable_sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
        return a.cells.at(kOrdCell) < b.cells.at(kOrdCell);
    });
}

QStringList frmExportTemplateDefLogic::fieldNames() const
{
    QStringList names;
    for (const auto& row : rows_)
        names << row.cells.at(0);
    return names;
}

QString frmExportTemplateDefLogic::directoryLeft(const QString& text)
{
    if (text.isEmpty() || text.endsWith(u'/') || text.endsWith(u'\\')) return text;
    return text + u'/';
}

std::optional<ui::MessageBoxRequest> frmExportTemplateDefLogic::extensionLeft(const QString& text)
{
    if (!ExpTemplate_) return std::nullopt;
    // A box left as the template holds it is no change; one whose stored value could not be
    // read is written all the same, so that the template holds what the box shows.
    const auto stored = readText(ExpTemplate_, ExportTemplateText::TargetFile);
    if (stored.answered() && stored.value() == text) return std::nullopt;
    // One not written leaves the template as it was: OK and Save write the box again.
    if (const ServerResult written = writeValue(ExpTemplate_, ExportTemplateText::TargetFile, text);
        written.failed())
        return objectErrorBox(QStringLiteral("Export Template Write Error"), written, route());
    changed_ = true;
    return std::nullopt;
}

ServerValue<ExportFieldHandle> frmExportTemplateDefLogic::field(std::int32_t number) const
{
    return fetchExportField(ExpTemplate_, number);
}

ServerResult frmExportTemplateDefLogic::deleteField(const ExportFieldHandle& f)
{
    // The field is deleted by a name no other field has; without the other names that name
    // cannot be chosen, and a delete by a taken one could take another field.
    auto fields = exportFieldsOf(ExpTemplate_);
    if (fields.failed()) return fields;
    QStringList taken;
    for (const auto& other : fields.value()) {
        // A name that could not be read could be the one chosen.
        auto name = readText(other, ExportFieldText::Name);
        if (name.failed()) return name;
        taken << name.value();
    }
    const QString name = ExportCodes::UnusedName(taken, QStringLiteral("ET:"));
    if (ServerResult named = writeValue(f, ExportFieldText::Name, name); named.failed())
        return named;
    return deleteExportField(ExpTemplate_, name);
}

ExportFieldStep frmExportTemplateDefLogic::NewField()
{
    ExportFieldStep step;
    // A new field takes the number after the count of those the template has: the others first
    // get the numbers their rows show.
    if (auto unnumbered = renumberFields()) {
        step.message = std::move(unnumbered);
        return step;
    }
    const QString failure = QStringLiteral("Create Export Field Error");
    auto made = createExportField(ExpTemplate_);
    pending_ = handedOut(made);
    if (!pending_) {
        step.message = objectErrorBox(failure, made, route());
        return step;
    }
    if (const ServerResult named =
            writeValue(pending_, ExportFieldText::Name, QStringLiteral("ET:1-1-0"));
        named.failed()) {
        // A field without its provisional name is taken off again, or shown when it cannot be;
        // should its row not be read either, OK and Save report that.
        (void)afterNewField(false);
        step.message = objectErrorBox(failure, named, route());
        return step;
    }
    step.field = pending_;
    step.names = fieldNames();
    return step;
}

std::optional<ui::MessageBoxRequest>
frmExportTemplateDefLogic::readRow(const ExportFieldHandle& field, ExportFieldRow& row,
                                   const ExportFieldRow* previous)
{
    auto read = readExportFieldValues(field);
    if (read.answered()) {
        row = exportFieldRow(read.value(), previous);
        return std::nullopt;
    }
    const ui::MessageBoxRequest box =
        unreadBox(QStringLiteral("The export field could not be read."), read, route());
    // The first failure is the one OK and Save report.
    if (!fieldsUnread_) fieldsUnread_ = box;
    saveEnabled_ = false;
    return box;
}

std::optional<ui::MessageBoxRequest> frmExportTemplateDefLogic::afterNewField(bool ok)
{
    if (!pending_) return std::nullopt;
    const ExportFieldHandle added = std::exchange(pending_, ExportFieldHandle());
    std::optional<ui::MessageBoxRequest> undeleted;
    if (!ok) {
        const ServerResult deleted = deleteField(added);
        if (deleted.answered()) return std::nullopt;
        undeleted = objectErrorBox(QStringLiteral("Delete Export Field Error"), deleted, route());
    }
    // Accepted, or cancelled and still kept by the template: the list shows it, so that it
    // is not stored unseen. One that cannot be read leaves the list short of it.
    changed_ = true;
    if (ok && !fieldsUnread_) saveEnabled_ = true;
    ExportFieldRow row;
    auto failed = readRow(added, row, nullptr);
    if (!failed) rows_.push_back(std::move(row));
    // One box: why the field stays; a row not read is reported again by OK and Save.
    return undeleted ? undeleted : failed;
}

ExportFieldStep frmExportTemplateDefLogic::EditField(int index)
{
    ExportFieldStep step;
    editing_ = -1;
    if (index < 0 || index >= int(rows_.size())) return step;
    auto fetched = field(rows_[std::size_t(index)].number);
    pending_ = handedOut(fetched);
    if (!pending_) {
        step.message = objectErrorBox(QStringLiteral("Get Export Field Error"), fetched, route());
        return step;
    }
    editing_ = index;
    step.field = pending_;
    return step;
}

std::optional<ui::MessageBoxRequest> frmExportTemplateDefLogic::afterEditField(bool ok)
{
    std::optional<ui::MessageBoxRequest> failed;
    if (ok && pending_ && editing_ >= 0) {
        auto& row = rows_[std::size_t(editing_)];
        changed_ = true;
        ExportFieldRow read;
        failed = readRow(pending_, read, &row);
        if (!failed) row = std::move(read);
    }
    pending_.reset();
    editing_ = -1;
    return failed;
}

std::optional<ui::MessageBoxRequest>
frmExportTemplateDefLogic::DeleteFields(std::vector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it < 0 || *it >= int(rows_.size())) continue;
        // A field that could not be deleted stays in the template, and in the list.
        const QString failure = QStringLiteral("Delete Export Field Error");
        auto fetched = field(rows_[std::size_t(*it)].number);
        const ExportFieldHandle f = handedOut(fetched);
        if (!f) return objectErrorBox(failure, fetched, route());
        if (const ServerResult deleted = deleteField(f); deleted.failed())
            return objectErrorBox(failure, deleted, route());
        rows_.erase(rows_.begin() + *it);
        // The rest are numbered again, now or (should that fail) before the next new field,
        // OK or Save.
        changed_ = renumber_ = true;
    }
    return renumberFields();
}

std::optional<ui::MessageBoxRequest> frmExportTemplateDefLogic::renumberFields()
{
    if (!renumber_) return std::nullopt;
    // Every field is fetched before any is numbered, and the numbers go in whole or not at
    // all: the list then shows the numbers the fields hold, and a later new field, OK or Save
    // numbers them again.
    std::vector<std::pair<ExportFieldHandle, std::int32_t>> numbers;
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        const std::int32_t number = rows_[position].number;
        if (number == std::int32_t(position)) continue;
        auto fetched = field(number);
        const ExportFieldHandle f = handedOut(fetched);
        if (!f) return objectErrorBox(QStringLiteral("Get Export Field Error"), fetched, route());
        numbers.emplace_back(f, std::int32_t(position));
    }
    if (auto failed = numberFields(numbers)) return failed;
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        rows_[position].number = std::int32_t(position);
        rows_[position].cells[kOrdCell] = ordText(rows_[position].number);
    }
    renumber_ = false;
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmExportTemplateDefLogic::numberFields(
    const std::vector<std::pair<ExportFieldHandle, std::int32_t>>& numbers)
{
    ExportWholeWrite writes;
    for (const auto& [f, number] : numbers)
        writes.number(f, ExportFieldNumber::Number, number);
    const ServerResult failed = writes.finish();
    if (!failed.failed()) return std::nullopt;
    // Numbers not all put back are reported as part of a change that stays.
    ui::MessageBoxRequest box =
        writeFailed(QStringLiteral("Export Field Number Error"), failed, route(), writes.putBack())
            .message;
    if (!writes.putBack()) {
        // Numbers not all put back leave fields the list no longer shows by their numbers: the
        // template has changed, and OK and Save store nothing.
        changed_ = true;
        if (!fieldsUnread_) fieldsUnread_ = box;
        saveEnabled_ = false;
    }
    return box;
}

ExportFieldMove frmExportTemplateDefLogic::move(int index, int by)
{
    ExportFieldMove out;
    const int other = index + by;
    if (index < 0 || index >= int(rows_.size()) || other < 0 || other >= int(rows_.size()))
        return out;
    ExportFieldRow& a = rows_[std::size_t(index)];
    ExportFieldRow& b = rows_[std::size_t(other)];
    const QString unfetched = QStringLiteral("Get Export Field Error");
    auto fetchedA = field(a.number);
    const ExportFieldHandle fa = handedOut(fetchedA);
    if (!fa) {
        out.message = objectErrorBox(unfetched, fetchedA, route());
        return out;
    }
    auto fetchedB = field(b.number);
    const ExportFieldHandle fb = handedOut(fetchedB);
    if (!fb) {
        out.message = objectErrorBox(unfetched, fetchedB, route());
        return out;
    }
    // The list shows the order the template holds: a move the template did not take whole is
    // taken back, and nothing moves.
    if (auto failed = numberFields({{fa, b.number}, {fb, a.number}})) {
        out.message = std::move(failed);
        return out;
    }
    std::swap(a.number, b.number);
    a.cells[kOrdCell] = ordText(a.number);
    b.cells[kOrdCell] = ordText(b.number);
    sortRows();
    // A move changes the template's field order, which Cancel must report.
    changed_ = true;
    out.row = other;
    return out;
}

ExportFieldMove frmExportTemplateDefLogic::MoveUp(int index)
{
    return move(index, -1);
}

ExportFieldMove frmExportTemplateDefLogic::MoveDown(int index)
{
    return move(index, +1);
}

std::optional<ExportTemplateRefusal>
frmExportTemplateDefLogic::apply(const ExportTemplateSettings& s)
{
    const ExportTemplateHandle& t = ExpTemplate_;
    const bool named = mode_ != ExportTemplateMode::Edit;
    if (named) {
        if (s.name.trimmed().isEmpty())
            return refusal(QStringLiteral("Export Template Name is required."),
                           ExportTemplateBox::Name);
        if (reservedTemplateName(s.name))
            return refusal(QStringLiteral("Export Template Name Invalid."),
                           ExportTemplateBox::Name);
        const Listing listing =
            RptVersion_ ? exportTemplateListing(RptVersion_, s.name) : Listing::Missing;
        if (listing == Listing::Listed)
            return refusal(QStringLiteral("Export Template Name must be unique."),
                           ExportTemplateBox::Name);
        // A lookup that failed says nothing about the name: storing under it could replace
        // another user's template.
        // Over a connection that has gone no later try can succeed: the box says so.
        if (listing == Listing::Unknown)
            return refusal(failureText(withConnectionState(
                               unaskedName(route().logon,
                                           QStringLiteral("an Export Template named ") + s.name),
                               route())),
                           ExportTemplateBox::Name);
    }
    if (!s.noSeparator && s.separator.isEmpty())
        return refusal(QStringLiteral("Separator Character is required"),
                       ExportTemplateBox::Separator);
    if (s.quote != 0 && s.quoteChar.isEmpty())
        return refusal(QStringLiteral("Quote Character is required"), ExportTemplateBox::Quote);
    // The settings go into the template whole or not at all: each write first reads what it
    // replaces, and one that fails puts back those made before it, so that a later Save, or
    // the caller's store after OK, never takes half of them.
    // An option left as opening showed it goes back as the template had it: a value no option
    // shows is no change of this dialog's, which a Save would store over another user's.
    const auto kept = [&](auto ExportTemplateSettings::*option) {
        return opened_ && s.*option == opened_->shown.*option;
    };
    ExportWholeWrite writes;
    if (named) writes.text(t, ExportTemplateText::Name, s.name);
    writes.number(t, ExportTemplateNumber::Headings,
                  kept(&ExportTemplateSettings::headings) ? opened_->loaded.headings
                                                          : std::int32_t(s.headings ? 1 : 0));
    writes.text(t, ExportTemplateText::CollapseData,
                kept(&ExportTemplateSettings::collapse) ? opened_->loaded.collapse
                : s.collapse                            ? QStringLiteral("1")
                                                        : QStringLiteral("0"));
    writes.text(t, ExportTemplateText::Separator,
                s.noSeparator ? QStringLiteral("?") : s.separator);
    writes.text(t, ExportTemplateText::Quote,
                kept(&ExportTemplateSettings::quote) ? opened_->loaded.quote
                                                     : QString::number(s.quote));
    writes.text(t, ExportTemplateText::QuoteCharacter, s.quoteChar);
    writes.text(t, ExportTemplateText::StartApplication, QStringLiteral("0"));
    writes.text(t, ExportTemplateText::ExportMethod, QStringLiteral("0"));
    writes.text(t, ExportTemplateText::TargetDirectory, s.directory);
    writes.text(t, ExportTemplateText::TargetFile, s.extension);
    if (const ServerResult failed = writes.finish(); failed.failed()) {
        // Settings not all put back leave the template other than it opened, which Cancel
        // then asks about; a later OK or Save writes every one of them again.
        if (!writes.putBack()) changed_ = true;
        return ExportTemplateRefusal{writeFailed(QStringLiteral("Export Template Write Error"),
                                                 failed, route(), writes.putBack())
                                         .message,
                                     std::nullopt};
    }
    if (named) description_ = s.name;
    return std::nullopt;
}

std::optional<ExportTemplateRefusal> frmExportTemplateDefLogic::OK(const ExportTemplateSettings& s)
{
    if (!ExpTemplate_)
        return ExportTemplateRefusal{errorBox(QStringLiteral("Export Template Write Error")),
                                     std::nullopt};
    if (fieldsUnread_) return ExportTemplateRefusal{*fieldsUnread_, std::nullopt};
    if (auto unnumbered = renumberFields())
        return ExportTemplateRefusal{std::move(*unnumbered), std::nullopt};
    auto refused = apply(s);
    Ok_ = !refused;
    return refused;
}

std::optional<ui::MessageBoxRequest>
frmExportTemplateDefLogic::SaveTemplate(const ExportTemplateSettings& s,
                                        std::optional<ExportTemplateBox>* focus)
{
    Save_ = false;
    stored_.reset();
    recreated_ = false;
    if (focus) focus->reset();
    const QString failure = QStringLiteral("Export Template Update Failure");
    if (!ExpTemplate_) return errorBox(failure);
    if (fieldsUnread_) return fieldsUnread_;
    if (auto unnumbered = renumberFields()) return unnumbered;
    if (auto refused = apply(s)) {
        if (focus) *focus = refused->focus;
        return refused->message;
    }
    // The template now holds the applied settings: a Cancel after a store that did not
    // happen must say so.
    changed_ = true;
    // Without the version the server cannot be asked what it holds under the name.
    if (!RptVersion_) return errorBox(failure);
    // Update stores the template whole: what another user stored since the template was read
    // stays, unless this dialog changed the same value and the user says otherwise. One never
    // stored (New and Copy mode, or the caller's new template) has nothing to compare against.
    std::optional<StoredValues> loaded;
    if (mode_ == ExportTemplateMode::Edit && !base_.neverStored) loaded = loaded_;
    const ExportTemplateSaving stored =
        saveExportTemplate(RptVersion_, base_.logon.get(), ExpTemplate_, loaded, ask_, failure);
    if (!stored.saved) {
        if (!stored.box) return std::nullopt; // the user said No or Cancel
        // Over a connection that has gone (the version's, or the logon's the template is stored
        // over) no later Save can succeed: the box says so.
        FailureParts box = *stored.box;
        if (stored.refused) {
            const ui::MessageBoxRequest error = errorBox(QString());
            box.style = error.style;
            box.title = error.title;
        }
        return failureRequest(withConnectionState(std::move(box), route()));
    }
    Save_ = true;
    stored_ = stored.stored;
    recreated_ = stored.recreated;
    return ui::MessageBoxRequest{QStringLiteral("Export Template Saved"), ui::vbInformation,
                                 QString()};
}

} // namespace desk
