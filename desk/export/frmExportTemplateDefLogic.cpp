#include "desk/export/frmExportTemplateDefLogic.h"

#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ExportProperty.h"
#include "desk/common/ExportTemplateSnapshot.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/OfferedTemplates.h"
#include "desk/common/RecordStoreExportTemplate.h"
#include "desk/common/ServerCall.h"
#include "desk/common/WholeRead.h"
#include "desk/export/ExportCodes.h"

#include "platform/com/Variant.h"

#include <QDir>

#include <algorithm>

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;

// The template's fields; nothing when the walk of them broke off.
std::optional<std::vector<com::ComPtr<IExportField>>> fieldsOf(IExportTemplate& t)
{
    return readObjects<IExportField>(
        [&](com::VARIANT* v) { return serverCall(t, &IExportTemplate::GetFirstExportField, v); },
        [&](com::VARIANT* v) { return serverCall(t, &IExportTemplate::GetNextExportField, v); });
}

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

ExportFieldRow exportFieldRow(IExportField& f, const ExportFieldRow* previous)
{
    const bool page = readText(f, &IExportField::get_FieldLevel) == ExportCodes::kPageLevel;
    QString type = ExportCodes::FieldListText(readText(f, &IExportField::get_ColumnType))
                       .value_or(previous ? previous->cells.at(kTypeCell) : QString());
    ExportFieldRow row;
    row.number = readNumber(f, &IExportField::get_FieldNumber);
    row.cells = QStringList{readText(f, &IExportField::get_ColumnName),
                            page ? QString::number(readNumber(f, &IExportField::get_Line) + 1LL)
                                 : QString(),
                            QString::number(readNumber(f, &IExportField::get_Column) + 1LL),
                            QString::number(readNumber(f, &IExportField::get_Width)),
                            page ? QStringLiteral("Page") : QStringLiteral("Detail"),
                            type,
                            readText(f, &IExportField::get_FlagRepeatData) == QStringLiteral("Y")
                                ? QStringLiteral("Yes")
                                : QStringLiteral("No"),
                            ordText(row.number)};
    return row;
}

QString frmExportTemplateDefLogic::templateName() const
{
    return ExpTemplate_ ? readText(*ExpTemplate_, &IExportTemplate::get_Description) : QString();
}

ExportTemplateOpening frmExportTemplateDefLogic::Load()
{
    Ok_ = Save_ = Cancel_ = changed_ = false;
    stored_.reset();
    recreated_ = false;
    rows_.clear();
    ExportTemplateOpening out;
    const QString description = templateName();
    mode_ = description == QStringLiteral("New")    ? ExportTemplateMode::New
            : description == QStringLiteral("Copy") ? ExportTemplateMode::Copy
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
    IExportTemplate& t = *ExpTemplate_;
    ExportTemplateSettings& s = out.settings;
    s.directory = readText(t, &IExportTemplate::get_TargetDataDir);
    s.extension = readText(t, &IExportTemplate::get_TargetDataFile);
    if (mode_ == ExportTemplateMode::Copy) {
        out.caption = QStringLiteral("Copy Export Template");
        out.helpContext = kCopyHelp;
        out.okEnabled = false;
    } else {
        out.caption = QStringLiteral("Edit Export Template ");
        out.helpContext = kEditHelp;
        out.shownName = description;
        loaded_ = base_.loaded ? *base_.loaded : exportTemplateLoaded(t);
        out.saveEnabled = readNumber(t, &IExportTemplate::get_FieldCount) != 0;
    }
    saveEnabled_ = out.saveEnabled;
    s.headings = readNumber(t, &IExportTemplate::get_ExportHeadings) == 1;
    s.collapse = readText(t, &IExportTemplate::get_FlagCollapseData) == QStringLiteral("1");
    const QString separator = readText(t, &IExportTemplate::get_SepChar);
    s.noSeparator = separator == QStringLiteral("?");
    s.separator = s.noSeparator ? QString() : separator;
    const QString quote = readText(t, &IExportTemplate::get_FlagQuote);
    s.quote = quote == QStringLiteral("0") ? 0 : quote == QStringLiteral("1") ? 1 : 2;
    s.quoteChar = readText(t, &IExportTemplate::get_QuoteChar);
    const auto fields = fieldsOf(t);
    if (!fields) {
        // Fewer fields shown would be stored as the template's fields.
        out.message = errorBox(QStringLiteral("The fields of the export template could not be "
                                              "read."));
        out.saveEnabled = out.okEnabled = saveEnabled_ = false;
        return out;
    }
    for (const auto& f : *fields)
        rows_.push_back(exportFieldRow(*f));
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

void frmExportTemplateDefLogic::extensionLeft(const QString& text)
{
    if (!ExpTemplate_ || readText(*ExpTemplate_, &IExportTemplate::get_TargetDataFile) == text)
        return;
    if (writeText(*ExpTemplate_, &IExportTemplate::put_TargetDataFile, text)) changed_ = true;
}

com::ComPtr<IExportField> frmExportTemplateDefLogic::field(std::int32_t number) const
{
    if (!ExpTemplate_) return {};
    com::Variant value;
    return answeredObject<IExportField>(
        serverCall(ExpTemplate_, &IExportTemplate::GetExportField, number, &value), value);
}

bool frmExportTemplateDefLogic::deleteField(const com::ComPtr<IExportField>& f)
{
    // The field is deleted by a name no other field holds; without the other names that name
    // cannot be chosen, and a delete by a held one could take another field.
    const auto fields = fieldsOf(*ExpTemplate_);
    if (!fields) return false;
    QStringList held;
    for (const auto& other : *fields)
        held << readText(*other, &IExportField::get_ColumnName);
    const QString name = ExportCodes::UnusedName(held, QStringLiteral("ET:"));
    if (!writeText(*f, &IExportField::put_ColumnName, name)) return false;
    return serverCall(ExpTemplate_, &IExportTemplate::DeleteExportField, toBstr(name).get())
        .answered();
}

ExportFieldStep frmExportTemplateDefLogic::NewField()
{
    ExportFieldStep step;
    com::Variant value;
    pending_ =
        ExpTemplate_
            ? answeredObject<IExportField>(
                  serverCall(ExpTemplate_, &IExportTemplate::CreateExportField, &value), value)
            : nullptr;
    if (!pending_) {
        step.message = errorBox(QStringLiteral("Create Export Field Error"));
        return step;
    }
    if (!writeText(*pending_, &IExportField::put_ColumnName, QStringLiteral("ET:1-1-0"))) {
        // A field without its provisional name is taken off again, or shown when it cannot be.
        afterNewField(false);
        step.message = errorBox(QStringLiteral("Create Export Field Error"));
        return step;
    }
    step.field = pending_;
    step.names = fieldNames();
    return step;
}

void frmExportTemplateDefLogic::afterNewField(bool ok)
{
    if (!pending_) return;
    if (ok) {
        rows_.push_back(exportFieldRow(*pending_));
        changed_ = true;
        saveEnabled_ = true;
    } else if (!deleteField(pending_)) {
        // The cancelled field could not be taken off the template, which still holds it: the
        // list shows it, so that it is not stored unseen.
        rows_.push_back(exportFieldRow(*pending_));
        changed_ = true;
    }
    pending_.reset();
}

ExportFieldStep frmExportTemplateDefLogic::EditField(int index)
{
    ExportFieldStep step;
    editing_ = -1;
    if (index < 0 || index >= int(rows_.size())) return step;
    pending_ = field(rows_[std::size_t(index)].number);
    if (!pending_) {
        step.message = errorBox(QStringLiteral("Get Export Field Error"));
        return step;
    }
    editing_ = index;
    step.field = pending_;
    return step;
}

void frmExportTemplateDefLogic::afterEditField(bool ok)
{
    if (ok && pending_ && editing_ >= 0) {
        auto& row = rows_[std::size_t(editing_)];
        row = exportFieldRow(*pending_, &row);
        changed_ = true;
    }
    pending_.reset();
    editing_ = -1;
}

std::optional<ui::MessageBoxRequest>
frmExportTemplateDefLogic::DeleteFields(std::vector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it < 0 || *it >= int(rows_.size())) continue;
        // A field that could not be deleted stays in the template, and in the list.
        const auto f = field(rows_[std::size_t(*it)].number);
        if (!f || !deleteField(f)) return errorBox(QStringLiteral("Delete Export Field Error"));
        rows_.erase(rows_.begin() + *it);
        changed_ = true;
    }
    for (std::size_t counter = 0; counter < rows_.size(); ++counter) {
        ExportFieldRow& row = rows_[counter];
        if (row.number == std::int32_t(counter)) continue;
        const auto f = field(row.number);
        if (!f) return errorBox(QStringLiteral("Get Export Field Error"));
        // The rows after it keep their numbers, as the template does.
        if (!writeNumber(*f, &IExportField::put_FieldNumber, std::int32_t(counter)))
            return errorBox(QStringLiteral("Export Field Number Error"));
        row.number = std::int32_t(counter);
        row.cells[kOrdCell] = ordText(row.number);
    }
    return std::nullopt;
}

std::optional<int> frmExportTemplateDefLogic::move(int index, int by)
{
    const int other = index + by;
    if (index < 0 || index >= int(rows_.size()) || other < 0 || other >= int(rows_.size()))
        return std::nullopt;
    ExportFieldRow& a = rows_[std::size_t(index)];
    ExportFieldRow& b = rows_[std::size_t(other)];
    const auto fa = field(a.number);
    const auto fb = field(b.number);
    // The list shows the order the template holds: a move the template did not take whole is
    // taken back, and nothing moves.
    if (!fa || !fb || !writeNumber(*fa, &IExportField::put_FieldNumber, b.number))
        return std::nullopt;
    if (!writeNumber(*fb, &IExportField::put_FieldNumber, a.number)) {
        // Should the number not go back either, the template has changed all the same.
        if (!writeNumber(*fa, &IExportField::put_FieldNumber, a.number)) changed_ = true;
        return std::nullopt;
    }
    std::swap(a.number, b.number);
    a.cells[kOrdCell] = ordText(a.number);
    b.cells[kOrdCell] = ordText(b.number);
    sortRows();
    // A move changes the template's field order, which Cancel must report.
    changed_ = true;
    return other;
}

std::optional<int> frmExportTemplateDefLogic::MoveUp(int index)
{
    return move(index, -1);
}

std::optional<int> frmExportTemplateDefLogic::MoveDown(int index)
{
    return move(index, +1);
}

std::optional<ExportTemplateRefusal>
frmExportTemplateDefLogic::apply(const ExportTemplateSettings& s)
{
    IExportTemplate& t = *ExpTemplate_;
    const bool named = mode_ != ExportTemplateMode::Edit;
    if (named) {
        if (s.name.trimmed().isEmpty())
            return refusal(QStringLiteral("Export Template Name is required."),
                           ExportTemplateBox::Name);
        if (reservedTemplateName(s.name))
            return refusal(QStringLiteral("Export Template Name Invalid."),
                           ExportTemplateBox::Name);
        const Listing listing =
            RptVersion_ ? exportTemplateListing(*RptVersion_, s.name) : Listing::Missing;
        if (listing == Listing::Listed)
            return refusal(QStringLiteral("Export Template Name must be unique."),
                           ExportTemplateBox::Name);
        // A lookup that failed says nothing about the name: storing under it could replace
        // another user's template.
        // Over a connection that has gone no later try can succeed: the box says so.
        if (listing == Listing::Unknown)
            return refusal(
                failureText(unaskedNameText(base_.logon,
                                            QStringLiteral("an Export Template named ") + s.name),
                            CallRoute(base_.logon, RptVersion_.get())),
                ExportTemplateBox::Name);
    }
    if (!s.noSeparator && s.separator.isEmpty())
        return refusal(QStringLiteral("Separator Character is required"),
                       ExportTemplateBox::Separator);
    if (s.quote != 0 && s.quoteChar.isEmpty())
        return refusal(QStringLiteral("Quote Character is required"), ExportTemplateBox::Quote);
    const bool written =
        (!named || writeText(t, &IExportTemplate::put_Description, s.name)) &&
        writeNumber(t, &IExportTemplate::put_ExportHeadings, std::int32_t(s.headings ? 1 : 0)) &&
        writeText(t, &IExportTemplate::put_FlagCollapseData,
                  s.collapse ? QStringLiteral("1") : QStringLiteral("0")) &&
        writeText(t, &IExportTemplate::put_SepChar,
                  s.noSeparator ? QStringLiteral("?") : s.separator) &&
        writeText(t, &IExportTemplate::put_FlagQuote, QString::number(s.quote)) &&
        writeText(t, &IExportTemplate::put_QuoteChar, s.quoteChar) &&
        writeText(t, &IExportTemplate::put_FlagStartApp, QStringLiteral("0")) &&
        writeText(t, &IExportTemplate::put_ExportMethod, QStringLiteral("0")) &&
        writeText(t, &IExportTemplate::put_TargetDataDir, s.directory) &&
        writeText(t, &IExportTemplate::put_TargetDataFile, s.extension);
    if (!written)
        return ExportTemplateRefusal{errorBox(QStringLiteral("Export Template Write Error")),
                                     std::nullopt};
    return std::nullopt;
}

std::optional<ExportTemplateRefusal> frmExportTemplateDefLogic::OK(const ExportTemplateSettings& s)
{
    if (!ExpTemplate_)
        return ExportTemplateRefusal{errorBox(QStringLiteral("Export Template Write Error")),
                                     std::nullopt};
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
    // stored (New and Copy mode, or the caller's new template) has nothing to weigh against.
    std::optional<StoredValues> loaded;
    if (mode_ == ExportTemplateMode::Edit && !base_.neverStored) loaded = loaded_;
    const ExportTemplateStore stored =
        storeExportTemplate(*RptVersion_, base_.logon, ExpTemplate_, loaded, ask_, failure);
    if (!stored.answer.stored()) {
        if (!stored.answer.box) return std::nullopt; // the user said No or Cancel
        // Over a connection that has gone (the version's, or the logon's the template is stored
        // over) no later Save can succeed: the box says so.
        ui::MessageBoxRequest box = stored.answer.outcome == StoreOutcome::Refused
                                        ? errorBox(stored.answer.box->text)
                                        : *stored.answer.box;
        box.text = failureText(box.text, CallRoute(base_.logon, RptVersion_.get()));
        return box;
    }
    Save_ = true;
    stored_ = stored.stored;
    recreated_ = stored.recreated;
    return ui::MessageBoxRequest{QStringLiteral("Export Template Saved"), ui::vbInformation,
                                 QString()};
}

} // namespace desk
