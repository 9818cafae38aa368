#include "desk/export/frmExportFieldEditLogic.h"

#include "desk/export/ExportCodes.h"
#include "desk/server/ExportTemplateCalls.h"

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kNewHelp = 453;
constexpr std::int32_t kEditHelp = 454;
constexpr std::int32_t kDefaultTest = 5;

ui::MessageBoxRequest errorBox(const QString& text)
{
    return {text, ui::vbCritical, QStringLiteral("Error")};
}

} // namespace

ExportFieldOpening frmExportFieldEditLogic::Load()
{
    Ok_ = changed_ = testsTouched_ = readFailed_ = false;
    rows_.clear();
    atOpening_.clear();
    ExportFieldOpening out;
    out.newMode = ExportFldList_.has_value();
    out.caption =
        out.newMode ? QStringLiteral("New Export Field") : QStringLiteral("Edit Export Field");
    out.helpContext = out.newMode ? kNewHelp : kEditHelp;
    types_ = out.type = CodeChoice(ExportCodes::TypeListTexts(), 0, 0);
    loadedColumnType_.clear();
    if (!ExportFld_) return out;
    const ExportFieldHandle& f = ExportFld_;
    out.texts.name = readText(f, ExportFieldText::Name);
    out.texts.showPlace(f);
    loadedLevel_ = readText(f, ExportFieldText::Level);
    out.texts.detail = loadedLevel_ != ExportCodes::kPageLevel;
    out.repeatData = readText(f, ExportFieldText::RepeatData) == QStringLiteral("Y");
    if (out.newMode) return out;
    // A type outside the table shows as what it is.
    loadedColumnType_ = readText(f, ExportFieldText::ColumnType);
    types_ = out.type =
        CodeChoice(ExportCodes::TypeListTexts(), ExportCodes::ColumnTypePosition(loadedColumnType_),
                   loadedColumnType_);
    out.texts.typePosition = out.type.row();
    const auto tests = exportTestFieldsOf(f);
    if (!tests) {
        // Shown with fewer test fields, the field would be stored with fewer.
        out.message = errorBox(QStringLiteral("The test fields of the export field could not be "
                                              "read."));
        readFailed_ = true;
        return out;
    }
    for (const auto& t : *tests) {
        HeldTest held;
        held.number = readNumber(t, ExportTestFieldNumber::Number);
        held.name = readText(t, ExportTestFieldText::Name);
        held.trueTest = readText(t, ExportTestFieldText::TestForTrue);
        held.value = readText(t, ExportTestFieldText::Value);
        held.level = readText(t, ExportTestFieldText::Level);
        held.type = readNumber(t, ExportTestFieldNumber::TestType);
        held.line = readNumber(t, ExportTestFieldNumber::Line);
        held.column = readNumber(t, ExportTestFieldNumber::Column);
        held.width = readNumber(t, ExportTestFieldNumber::Width);
        atOpening_.push_back(held);
        if (held.number == kDefaultTest) {
            // A Literal field opens with its literal, kept in its default test field.
            out.texts.literal = held.value;
            continue;
        }
        if (held.number < kDefaultTest) rows_.push_back(ExportTestFieldRow::of(t));
    }
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    return out;
}

QStringList frmExportFieldEditLogic::testFieldNames() const
{
    QStringList names;
    for (const auto& row : rows_)
        names << row.name();
    return names;
}

std::optional<QString> frmExportFieldEditLogic::unusedTestName() const
{
    const auto tests = exportTestFieldsOf(ExportFld_);
    if (!tests) return std::nullopt;
    QStringList held;
    for (const auto& t : *tests)
        held << readText(t, ExportTestFieldText::Name);
    return ExportCodes::UnusedName(held, QStringLiteral("ETF:"));
}

bool frmExportFieldEditLogic::deleteTest(const ExportTestFieldHandle& field)
{
    // Deleted by a name no other test field holds: without the others' names none is chosen.
    const auto name = unusedTestName();
    if (!name || !writeText(field, ExportTestFieldText::Name, *name)) return false;
    return deleteExportTestField(ExportFld_, *name).answered();
}

ExportTestFieldStep frmExportFieldEditLogic::NewTest()
{
    ExportTestFieldStep step;
    pending_ = ExportFld_ ? newExportTestField(ExportFld_) : ExportTestFieldHandle();
    if (!pending_) {
        step.message = errorBox(QStringLiteral("Create Export Test Field Error"));
        return step;
    }
    testsTouched_ = true;
    (void)writeText(pending_, ExportTestFieldText::Name, QStringLiteral("ETF:1-1-0"));
    step.field = pending_;
    step.names = testFieldNames();
    return step;
}

void frmExportFieldEditLogic::afterNewTest(bool ok)
{
    if (!pending_) return;
    if (ok) {
        rows_.push_back(ExportTestFieldRow::of(pending_));
        changed_ = true;
    } else if (!deleteTest(pending_)) {
        // The cancelled test field could not be taken off the field, which still holds it:
        // the list shows it, so that it is not stored unseen.
        rows_.push_back(ExportTestFieldRow::of(pending_));
        changed_ = true;
    }
    pending_.reset();
}

ExportTestFieldStep frmExportFieldEditLogic::EditTest(int index)
{
    ExportTestFieldStep step;
    editing_ = -1;
    if (index < 0 || index >= int(rows_.size()) || !ExportFld_) return step;
    pending_ = exportTestFieldNumbered(ExportFld_, rows_[std::size_t(index)].number);
    if (!pending_) {
        step.message = errorBox(QStringLiteral("Get Export Test Field Error"));
        return step;
    }
    editing_ = index;
    step.field = pending_;
    return step;
}

void frmExportFieldEditLogic::afterEditTest(bool ok)
{
    if (ok && pending_ && editing_ >= 0) {
        auto& row = rows_[std::size_t(editing_)];
        row = ExportTestFieldRow::of(pending_, &row);
        changed_ = testsTouched_ = true;
    }
    pending_.reset();
    editing_ = -1;
}

std::optional<ui::MessageBoxRequest> frmExportFieldEditLogic::DeleteTests(std::vector<int> indexes)
{
    if (!ExportFld_) return std::nullopt;
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // From the bottom, so that the indexes still to come keep their rows.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it < 0 || *it >= int(rows_.size())) continue;
        testsTouched_ = true;
        // A test field that could not be deleted stays in the field, and in the list.
        const auto t = exportTestFieldNumbered(ExportFld_, rows_[std::size_t(*it)].number);
        if (!t || !deleteTest(t)) return errorBox(QStringLiteral("Delete Export Test Field Error"));
        rows_.erase(rows_.begin() + *it);
    }
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        const auto t = exportTestFieldNumbered(ExportFld_, rows_[position].number);
        if (!t) return errorBox(QStringLiteral("Get Export Test Field Error"));
        (void)writeNumber(t, ExportTestFieldNumber::Number, std::int32_t(position));
        rows_[position].setNumber(std::int32_t(position));
    }
    changed_ = true;
    return std::nullopt;
}

std::optional<ExportEditRefusal> frmExportFieldEditLogic::OK(const ExportEditTexts& texts,
                                                             bool repeatData)
{
    if (readFailed_)
        return writeFailed(
            QStringLiteral("The test fields of the export field could not be read."));
    const auto standard =
        ExportFld_ ? exportTestFieldNumbered(ExportFld_, kDefaultTest) : ExportTestFieldHandle();
    if (!standard) return writeFailed(QStringLiteral("Get Default Export Test Field Error"));
    const ExportFieldHandle& f = ExportFld_;
    const QString written = QStringLiteral("Export Field Write Error");
    if (ExportFldList_) {
        const auto refuse = [](const QString& text) {
            return ExportEditRefusal{{text, ui::vbOKOnly, QString()}, ExportEditBox::Name, false};
        };
        if (texts.name.isEmpty()) return refuse(QStringLiteral("Export Field Name is required."));
        if (ExportFldList_->contains(texts.name))
            return refuse(QStringLiteral("Export Field Name must be unique."));
        if (!writeText(f, ExportFieldText::Name, texts.name)) return writeFailed(written);
    }
    if (auto refused =
            checkDetailBoxes(texts, QStringLiteral("Row is required for page level Export Field.")))
        return refused;
    // A level neither page nor detail stays while the option shown for it is kept.
    const QString level =
        !ExportFldList_ && texts.detail == (loadedLevel_ != ExportCodes::kPageLevel) ? loadedLevel_
        : texts.detail ? ExportCodes::kDetailLevel
                       : ExportCodes::kPageLevel;
    const std::int32_t line = ExportCodes::StoredPosition(texts.row);
    const std::int32_t column = ExportCodes::StoredPosition(texts.column);
    const std::int32_t width = ExportCodes::StoredLength(texts.length);
    const ExportTestFieldHandle& d = standard;
    // The column type Edit loaded, untouched: it goes back as stored, and the default test
    // field keeps its type and literal as loaded.
    const bool unknown = types_.unknownAt(texts.typePosition);
    const auto held = std::find_if(atOpening_.begin(), atOpening_.end(),
                                   [](const HeldTest& t) { return t.number == kDefaultTest; });
    const bool untouched =
        held != atOpening_.end() && !ExportFldList_ && texts.typePosition == types_.row();
    const bool ok = writeText(f, ExportFieldText::Level, level) &&
                    writeText(d, ExportTestFieldText::Level, level) &&
                    writeNumber(f, ExportFieldNumber::Line, line) &&
                    writeNumber(d, ExportTestFieldNumber::Line, line) &&
                    writeNumber(f, ExportFieldNumber::Column, column) &&
                    writeNumber(d, ExportTestFieldNumber::Column, column) &&
                    writeNumber(f, ExportFieldNumber::Width, width) &&
                    writeNumber(d, ExportTestFieldNumber::Width, width) &&
                    writeText(f, ExportFieldText::ColumnType,
                              unknown ? loadedColumnType_
                                      : ExportCodes::ColumnTypeLetter(texts.typePosition)) &&
                    writeNumber(d, ExportTestFieldNumber::TestType,
                                untouched ? held->type : std::int32_t(texts.typePosition)) &&
                    writeText(d, ExportTestFieldText::Value,
                              literalEnabled(texts.typePosition) ? texts.literal
                              : untouched                        ? held->value
                                                                 : QString()) &&
                    writeText(f, ExportFieldText::RepeatData,
                              repeatData ? QStringLiteral("Y") : QStringLiteral("N"));
    if (!ok) return writeFailed(written);
    Ok_ = true;
    return std::nullopt;
}

bool frmExportFieldEditLogic::Cancelled()
{
    Ok_ = false;
    // A new field goes whole with its test fields; an edited one gets back those it had.
    if (ExportFldList_ || !testsTouched_ || !ExportFld_) return true;
    // The test fields go back as they were; one that cannot be taken off or put back leaves
    // the field other than it opened, which the caller is told (false).
    const auto tests = exportTestFieldsOf(ExportFld_);
    if (!tests) return false;
    for (const auto& t : *tests)
        if (readNumber(t, ExportTestFieldNumber::Number) != kDefaultTest && !deleteTest(t))
            return false;
    for (const HeldTest& held : atOpening_) {
        if (held.number == kDefaultTest) continue;
        const auto t = newExportTestField(ExportFld_);
        if (!t) return false;
        const bool restored = writeNumber(t, ExportTestFieldNumber::Number, held.number) &&
                              writeText(t, ExportTestFieldText::Name, held.name) &&
                              writeText(t, ExportTestFieldText::TestForTrue, held.trueTest) &&
                              writeText(t, ExportTestFieldText::Value, held.value) &&
                              writeText(t, ExportTestFieldText::Level, held.level) &&
                              writeNumber(t, ExportTestFieldNumber::TestType, held.type) &&
                              writeNumber(t, ExportTestFieldNumber::Line, held.line) &&
                              writeNumber(t, ExportTestFieldNumber::Column, held.column) &&
                              writeNumber(t, ExportTestFieldNumber::Width, held.width);
        if (!restored) return false;
    }
    testsTouched_ = false;
    return true;
}

} // namespace desk
