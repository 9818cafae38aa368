#include "desk/export/frmExportTemplateDefLogic.h"

#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/export/ExportCodes.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/OfferedTemplates.h"

#include <QDir>

#include <algorithm>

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

ExportFieldRow exportFieldRow(const ExportFieldHandle& f, const ExportFieldRow* previous)
{
    const bool page = readText(f, ExportFieldText::Level) == ExportCodes::kPageLevel;
    QString type = ExportCodes::FieldListText(readText(f, ExportFieldText::ColumnType))
                       .value_or(previous ? previous->cells.at(kTypeCell) : QString());
    ExportFieldRow row;
    row.number = readNumber(f, ExportFieldNumber::Number);
    row.cells = QStringList{
        readText(f, ExportFieldText::Name),
        page ? QString::number(readNumber(f, ExportFieldNumber::Line) + 1LL) : QString(),
        QString::number(readNumber(f, ExportFieldNumber::Column) + 1LL),
        QString::number(readNumber(f, ExportFieldNumber::Width)),
        page ? QStringLiteral("Page") : QStringLiteral("Detail"),
        type,
        readText(f, ExportFieldText::RepeatData) == QStringLiteral("Y") ? QStringLiteral("Yes")
                                                                        : QStringLiteral("No"),
        ordText(row.number)};
    return row;
}

CallRoute frmExportTemplateDefLogic::route() const
{
    return exportRoute(base_.logon.get(), RptVersion_);
}

QString frmExportTemplateDefLogic::templateName() const
{
    return ExpTemplate_ ? readText(ExpTemplate_, ExportTemplateText::Name) : QString();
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
    const ExportTemplateHandle& t = ExpTemplate_;
    ExportTemplateSettings& s = out.settings;
    s.directory = readText(t, ExportTemplateText::TargetDirectory);
    s.extension = readText(t, ExportTemplateText::TargetFile);
    if (mode_ == ExportTemplateMode::Copy) {
        out.caption = QStringLiteral("Copy Export Template");
        out.helpContext = kCopyHelp;
        out.okEnabled = false;
    } else {
        out.caption = QStringLiteral("Edit Export Template ");
        out.helpContext = kEditHelp;
        out.shownName = description;
        loaded_ = base_.loaded ? *base_.loaded : exportTemplateLoadedValues(t);
        out.saveEnabled = readNumber(t, ExportTemplateNumber::FieldCount) != 0;
    }
    saveEnabled_ = out.saveEnabled;
    s.headings = readNumber(t, ExportTemplateNumber::Headings) == 1;
    s.collapse = readText(t, ExportTemplateText::CollapseData) == QStringLiteral("1");
    const QString separator = readText(t, ExportTemplateText::Separator);
    s.noSeparator = separator == QStringLiteral("?");
    s.separator = s.noSeparator ? QString() : separator;
    const QString quote = readText(t, ExportTemplateText::Quote);
    s.quote = quote == QStringLiteral("0") ? 0 : quote == QStringLiteral("1") ? 1 : 2;
    s.quoteChar = readText(t, ExportTemplateText::QuoteCharacter);
    const auto fields = exportFieldsOf(t);
    if (!fields) {
        // Fewer fields shown would be stored as the template's fields.
        out.message = errorBox(QStringLiteral("The fields of the export template could not be "
                                              "read."));
        out.saveEnabled = out.okEnabled = saveEnabled_ = false;
        return out;
    }
    for (const auto& f : *fields)
        rows_.push_back(exportFieldRow(f));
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
    if (!ExpTemplate_ || readText(ExpTemplate_, ExportTemplateText::TargetFile) == text) return;
    if (writeText(ExpTemplate_, ExportTemplateText::TargetFile, text)) changed_ = true;
}

ExportFieldHandle frmExportTemplateDefLogic::field(std::int32_t number) const
{
    if (!ExpTemplate_) return {};
    return exportFieldNumbered(ExpTemplate_, number);
}

bool frmExportTemplateDefLogic::deleteField(const ExportFieldHandle& f)
{
    // The field is deleted by a name no other field holds; without the other names that name
    // cannot be chosen, and a delete by a held one could take another field.
    const auto fields = exportFieldsOf(ExpTemplate_);
    if (!fields) return false;
    QStringList held;
    for (const auto& other : *fields)
        held << readText(other, ExportFieldText::Name);
    const QString name = ExportCodes::UnusedName(held, QStringLiteral("ET:"));
    if (!writeText(f, ExportFieldText::Name, name)) return false;
    return deleteExportField(ExpTemplate_, name).answered();
}

ExportFieldStep frmExportTemplateDefLogic::NewField()
{
    ExportFieldStep step;
    pending_ = ExpTemplate_ ? newExportField(ExpTemplate_) : ExportFieldHandle();
    if (!pending_) {
        step.message = errorBox(QStringLiteral("Create Export Field Error"));
        return step;
    }
    if (!writeText(pending_, ExportFieldText::Name, QStringLiteral("ET:1-1-0"))) {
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
        rows_.push_back(exportFieldRow(pending_));
        changed_ = true;
        saveEnabled_ = true;
    } else if (!deleteField(pending_)) {
        // The cancelled field could not be taken off the template, which still holds it: the
        // list shows it, so that it is not stored unseen.
        rows_.push_back(exportFieldRow(pending_));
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
        row = exportFieldRow(pending_, &row);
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
        if (!writeNumber(f, ExportFieldNumber::Number, std::int32_t(counter)))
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
    if (!fa || !fb || !writeNumber(fa, ExportFieldNumber::Number, b.number)) return std::nullopt;
    if (!writeNumber(fb, ExportFieldNumber::Number, a.number)) {
        // Should the number not go back either, the template has changed all the same.
        if (!writeNumber(fa, ExportFieldNumber::Number, a.number)) changed_ = true;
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
            return refusal(
                failureText(unaskedNameText(route().logon,
                                            QStringLiteral("an Export Template named ") + s.name),
                            route()),
                ExportTemplateBox::Name);
    }
    if (!s.noSeparator && s.separator.isEmpty())
        return refusal(QStringLiteral("Separator Character is required"),
                       ExportTemplateBox::Separator);
    if (s.quote != 0 && s.quoteChar.isEmpty())
        return refusal(QStringLiteral("Quote Character is required"), ExportTemplateBox::Quote);
    const bool written =
        (!named || writeText(t, ExportTemplateText::Name, s.name)) &&
        writeNumber(t, ExportTemplateNumber::Headings, std::int32_t(s.headings ? 1 : 0)) &&
        writeText(t, ExportTemplateText::CollapseData,
                  s.collapse ? QStringLiteral("1") : QStringLiteral("0")) &&
        writeText(t, ExportTemplateText::Separator,
                  s.noSeparator ? QStringLiteral("?") : s.separator) &&
        writeText(t, ExportTemplateText::Quote, QString::number(s.quote)) &&
        writeText(t, ExportTemplateText::QuoteCharacter, s.quoteChar) &&
        writeText(t, ExportTemplateText::StartApplication, QStringLiteral("0")) &&
        writeText(t, ExportTemplateText::ExportMethod, QStringLiteral("0")) &&
        writeText(t, ExportTemplateText::TargetDirectory, s.directory) &&
        writeText(t, ExportTemplateText::TargetFile, s.extension);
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
    const ExportTemplateSaving stored =
        saveExportTemplate(RptVersion_, base_.logon.get(), ExpTemplate_, loaded, ask_, failure);
    if (!stored.saved) {
        if (!stored.box) return std::nullopt; // the user said No or Cancel
        // Over a connection that has gone (the version's, or the logon's the template is stored
        // over) no later Save can succeed: the box says so.
        ui::MessageBoxRequest box = stored.refused ? errorBox(stored.box->text) : *stored.box;
        box.text = failureText(box.text, route());
        return box;
    }
    Save_ = true;
    stored_ = stored.stored;
    recreated_ = stored.recreated;
    return ui::MessageBoxRequest{QStringLiteral("Export Template Saved"), ui::vbInformation,
                                 QString()};
}

} // namespace desk
