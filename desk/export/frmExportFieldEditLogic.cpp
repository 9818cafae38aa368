#include "desk/export/frmExportFieldEditLogic.h"

#include "desk/export/ExportCodes.h"
#include "desk/export/ExportWholeWrite.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/ReportExportCalls.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace desk {

namespace {

constexpr std::int32_t kNewHelp = 453;
constexpr std::int32_t kEditHelp = 454;
constexpr std::int32_t kDefaultTest = 5;

} // namespace

CallRoute frmExportFieldEditLogic::route() const
{
    return exportRoute(logon_.get(), RptVersion_);
}

void frmExportFieldEditLogic::testsNotWhole(ui::MessageBoxRequest box)
{
    // The first failure is the one OK reports.
    if (!testsUnread_) testsUnread_ = std::move(box);
}

ExportFieldOpening frmExportFieldEditLogic::Load()
{
    Ok_ = changed_ = testsTouched_ = unread_ = renumber_ = partWritten_ = false;
    testsUnread_.reset();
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
    auto read = readExportFieldValues(ExportFld_);
    if (read.failed()) {
        unread_ = true;
        out.unread =
            unreadBox(QStringLiteral("The export field could not be read."), read, route());
        return out;
    }
    const ExportFieldValues f = read.take();
    out.texts.name = f.name;
    out.texts.showPlace(f.line, f.column, f.width);
    loadedLevel_ = f.level;
    out.texts.detail = loadedLevel_ != ExportCodes::kPageLevel;
    out.repeatData = f.repeat == QStringLiteral("Y");
    if (out.newMode) return out;
    // A type outside the table shows as what it is.
    loadedColumnType_ = f.columnType;
    types_ = out.type =
        CodeChoice(ExportCodes::TypeListTexts(), ExportCodes::ColumnTypePosition(loadedColumnType_),
                   loadedColumnType_);
    out.texts.typePosition = out.type.row();
    // Shown with fewer test fields, or with values the server did not give, the field would be
    // stored so.
    const QString unreadTests =
        QStringLiteral("The test fields of the export field could not be read.");
    const auto tests = exportTestFieldsOf(ExportFld_);
    if (tests.failed()) {
        testsNotWhole(unreadBox(unreadTests, tests, route()));
        out.message = testsUnread_;
        return out;
    }
    for (const auto& t : tests.value()) {
        auto loaded = readExportTestFieldValues(t);
        if (loaded.failed()) {
            testsNotWhole(unreadBox(unreadTests, loaded, route()));
            out.message = testsUnread_;
            rows_.clear();
            atOpening_.clear();
            out.texts.literal.clear();
            return out;
        }
        const ExportTestFieldValues& values = atOpening_.emplace_back(loaded.take());
        if (values.number == kDefaultTest) {
            // A Literal field opens with its literal, kept in its default test field.
            out.texts.literal = values.value;
            continue;
        }
        if (values.number < kDefaultTest) rows_.push_back(ExportTestFieldRow::of(values));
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

ServerValue<QString> frmExportFieldEditLogic::unusedTestName() const
{
    auto tests = exportTestFieldsOf(ExportFld_);
    if (tests.failed()) return {std::move(tests), QString()};
    QStringList taken;
    for (const auto& t : tests.value()) {
        // A name that could not be read could be the one chosen.
        auto name = readText(t, ExportTestFieldText::Name);
        if (name.failed()) return name;
        taken << name.value();
    }
    return {std::move(tests), ExportCodes::UnusedName(taken, QStringLiteral("ETF:"))};
}

ServerResult frmExportFieldEditLogic::deleteTest(const ExportTestFieldHandle& field)
{
    // Deleted by a name no other test field holds: without the others' names none is chosen.
    auto name = unusedTestName();
    if (name.failed()) return name;
    if (ServerResult named = writeValue(field, ExportTestFieldText::Name, name.value());
        named.failed())
        return named;
    return deleteExportTestField(ExportFld_, name.value());
}

std::optional<ui::MessageBoxRequest>
frmExportFieldEditLogic::readRow(const ExportTestFieldHandle& field, ExportTestFieldRow& row,
                                 const ExportTestFieldRow* previous)
{
    auto read = readExportTestFieldValues(field);
    if (read.answered()) {
        row = ExportTestFieldRow::of(read.value(), previous);
        return std::nullopt;
    }
    const ui::MessageBoxRequest box =
        unreadBox(QStringLiteral("The export test field could not be read."), read, route());
    testsNotWhole(box);
    return box;
}

ExportTestFieldStep frmExportFieldEditLogic::NewTest()
{
    ExportTestFieldStep step;
    if (testsUnread_) {
        step.message = testsUnread_;
        return step;
    }
    // A new test field takes the number after the count of those the field has: the others
    // first get the numbers their rows show.
    if (auto unnumbered = renumberTests()) {
        step.message = std::move(unnumbered);
        return step;
    }
    auto made = createExportTestField(ExportFld_);
    pending_ = handedOut(made);
    if (!pending_) {
        step.message =
            objectErrorBox(QStringLiteral("Create Export Test Field Error"), made, route());
        return step;
    }
    testsTouched_ = true;
    if (const ServerResult named =
            writeValue(pending_, ExportTestFieldText::Name, QStringLiteral("ETF:1-1-0"));
        named.failed()) {
        // Taken off again, or listed when it cannot be, as a cancelled new test field is.
        (void)afterNewTest(false);
        step.message =
            objectErrorBox(QStringLiteral("Create Export Test Field Error"), named, route());
        return step;
    }
    step.field = pending_;
    step.names = testFieldNames();
    return step;
}

std::optional<ui::MessageBoxRequest> frmExportFieldEditLogic::afterNewTest(bool ok)
{
    if (!pending_) return std::nullopt;
    const ExportTestFieldHandle added = std::exchange(pending_, ExportTestFieldHandle());
    if (!ok && deleteTest(added).answered()) return std::nullopt;
    // Accepted, or cancelled and still kept by the field: the list shows it, so that it is
    // not stored unseen. One that cannot be read leaves the list short of it.
    changed_ = true;
    ExportTestFieldRow row;
    auto failed = readRow(added, row, nullptr);
    if (!failed) rows_.push_back(std::move(row));
    return failed;
}

ExportTestFieldStep frmExportFieldEditLogic::EditTest(int index)
{
    ExportTestFieldStep step;
    editing_ = -1;
    if (index < 0 || index >= int(rows_.size()) || !ExportFld_) return step;
    auto fetched = fetchExportTestField(ExportFld_, rows_[std::size_t(index)].number);
    pending_ = handedOut(fetched);
    if (!pending_) {
        step.message =
            objectErrorBox(QStringLiteral("Get Export Test Field Error"), fetched, route());
        return step;
    }
    editing_ = index;
    step.field = pending_;
    return step;
}

std::optional<ui::MessageBoxRequest> frmExportFieldEditLogic::afterEditTest(bool ok)
{
    std::optional<ui::MessageBoxRequest> failed;
    if (ok && pending_ && editing_ >= 0) {
        auto& row = rows_[std::size_t(editing_)];
        changed_ = testsTouched_ = true;
        ExportTestFieldRow read;
        failed = readRow(pending_, read, &row);
        if (!failed) row = std::move(read);
    }
    pending_.reset();
    editing_ = -1;
    return failed;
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
        const QString failure = QStringLiteral("Delete Export Test Field Error");
        auto fetched = fetchExportTestField(ExportFld_, rows_[std::size_t(*it)].number);
        const ExportTestFieldHandle t = handedOut(fetched);
        if (!t) return objectErrorBox(failure, fetched, route());
        if (const ServerResult deleted = deleteTest(t); deleted.failed())
            return objectErrorBox(failure, deleted, route());
        rows_.erase(rows_.begin() + *it);
        // The rest are numbered again, now or (should that fail) before the next new test
        // field or OK.
        changed_ = renumber_ = true;
    }
    return renumberTests();
}

std::optional<ui::MessageBoxRequest> frmExportFieldEditLogic::renumberTests()
{
    if (!renumber_) return std::nullopt;
    // Every test field is fetched before any is numbered, and the numbers go in whole or not
    // at all: the list then shows the numbers the test fields hold, and a later new test
    // field or OK numbers them again.
    std::vector<ExportTestFieldHandle> tests;
    for (const ExportTestFieldRow& row : rows_) {
        auto fetched = fetchExportTestField(ExportFld_, row.number);
        tests.push_back(handedOut(fetched));
        if (!tests.back())
            return objectErrorBox(QStringLiteral("Get Export Test Field Error"), fetched, route());
    }
    ExportWholeWrite writes;
    for (std::size_t position = 0; position < rows_.size(); ++position)
        if (rows_[position].number != std::int32_t(position))
            writes.number(tests[position], ExportTestFieldNumber::Number, std::int32_t(position));
    if (const ServerResult failed = writes.finish(); failed.failed()) {
        ui::MessageBoxRequest box =
            objectErrorBox(QStringLiteral("Export Test Field Number Error"), failed, route());
        // Numbers not all put back leave test fields the list no longer names by their
        // numbers: OK stores nothing, and Cancel puts the test fields back as they opened.
        if (!writes.putBack()) testsNotWhole(box);
        return box;
    }
    for (std::size_t position = 0; position < rows_.size(); ++position)
        rows_[position].setNumber(std::int32_t(position));
    renumber_ = false;
    return std::nullopt;
}

std::optional<ExportEditRefusal> frmExportFieldEditLogic::OK(const ExportEditTexts& texts,
                                                             bool repeatData)
{
    if (unread_) return writeFailed(QStringLiteral("The export field could not be read."));
    if (testsUnread_) return ExportEditRefusal{*testsUnread_, std::nullopt, false};
    if (auto unnumbered = renumberTests())
        return ExportEditRefusal{std::move(*unnumbered), std::nullopt, false};
    auto fetched = fetchExportTestField(ExportFld_, kDefaultTest);
    const ExportTestFieldHandle standard = handedOut(fetched);
    if (!standard)
        return writeFailed(QStringLiteral("Get Default Export Test Field Error"), fetched, route());
    const ExportFieldHandle& f = ExportFld_;
    const QString written = QStringLiteral("Export Field Write Error");
    if (ExportFldList_) {
        const auto refuse = [](const QString& text) {
            return ExportEditRefusal{{text, ui::vbOKOnly, QString()}, ExportEditBox::Name, false};
        };
        if (texts.name.isEmpty()) return refuse(QStringLiteral("Export Field Name is required."));
        if (ExportFldList_->contains(texts.name))
            return refuse(QStringLiteral("Export Field Name must be unique."));
        // A new field takes its name before the boxes after it are checked: one not accepted
        // leaves with Cancel, whatever it is named.
        if (const ServerResult named = writeValue(f, ExportFieldText::Name, texts.name);
            named.failed())
            return writeFailed(written, named, route());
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
    const auto loadedDefault =
        std::find_if(atOpening_.begin(), atOpening_.end(),
                     [](const ExportTestFieldValues& t) { return t.number == kDefaultTest; });
    const bool untouched =
        loadedDefault != atOpening_.end() && !ExportFldList_ && texts.typePosition == types_.row();
    // The field and its default test field take the edit whole or not at all: a write that
    // fails puts back those before it, so that a later Save never stores half of it.
    ExportWholeWrite writes;
    writes.text(f, ExportFieldText::Level, level);
    writes.text(d, ExportTestFieldText::Level, level);
    writes.number(f, ExportFieldNumber::Line, line);
    writes.number(d, ExportTestFieldNumber::Line, line);
    writes.number(f, ExportFieldNumber::Column, column);
    writes.number(d, ExportTestFieldNumber::Column, column);
    writes.number(f, ExportFieldNumber::Width, width);
    writes.number(d, ExportTestFieldNumber::Width, width);
    writes.text(f, ExportFieldText::ColumnType,
                unknown ? loadedColumnType_ : ExportCodes::ColumnTypeLetter(texts.typePosition));
    writes.number(d, ExportTestFieldNumber::TestType,
                  untouched ? loadedDefault->type : std::int32_t(texts.typePosition));
    writes.text(d, ExportTestFieldText::Value,
                literalEnabled(texts.typePosition) ? texts.literal
                : untouched                        ? loadedDefault->value
                                                   : QString());
    writes.text(f, ExportFieldText::RepeatData,
                repeatData ? QStringLiteral("Y") : QStringLiteral("N"));
    if (const ServerResult failed = writes.finish(); failed.failed()) {
        partWritten_ = partWritten_ || !writes.putBack();
        return writeFailed(written, failed, route(), writes.putBack());
    }
    Ok_ = true;
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmExportFieldEditLogic::Cancelled()
{
    Ok_ = false;
    // A new field goes whole with its test fields; an edited one gets back those it had.
    if (ExportFldList_ || !testsTouched_ || !ExportFld_) return std::nullopt;
    // One that cannot be taken off or put back leaves the field other than it opened, and the
    // box says so.
    if (const ServerResult restored = restoreTests(); restored.failed())
        return failureBox(QStringLiteral("The test fields of the export field could not all be "
                                         "put back as they were."),
                          restored, route(), ui::vbOKOnly | ui::vbExclamation);
    testsTouched_ = false;
    return std::nullopt;
}

ServerResult frmExportFieldEditLogic::restoreTests()
{
    auto tests = exportTestFieldsOf(ExportFld_);
    if (tests.failed()) return tests;
    for (const auto& t : tests.value()) {
        // A test field whose number cannot be read may be the default one, which stays.
        auto number = readNumber(t, ExportTestFieldNumber::Number);
        if (number.failed()) return number;
        if (number.value() == kDefaultTest) continue;
        if (ServerResult deleted = deleteTest(t); deleted.failed()) return deleted;
    }
    for (const ExportTestFieldValues& loaded : atOpening_) {
        if (loaded.number == kDefaultTest) continue;
        auto made = createExportTestField(ExportFld_);
        if (made.failed()) return made;
        const ExportTestFieldHandle t = made.take();
        const std::function<ServerResult()> writes[] = {
            [&] { return writeValue(t, ExportTestFieldNumber::Number, loaded.number); },
            [&] { return writeValue(t, ExportTestFieldText::Name, loaded.name); },
            [&] { return writeValue(t, ExportTestFieldText::TestForTrue, loaded.trueTest); },
            [&] { return writeValue(t, ExportTestFieldText::Value, loaded.value); },
            [&] { return writeValue(t, ExportTestFieldText::Level, loaded.level); },
            [&] { return writeValue(t, ExportTestFieldNumber::TestType, loaded.type); },
            [&] { return writeValue(t, ExportTestFieldNumber::Line, loaded.line); },
            [&] { return writeValue(t, ExportTestFieldNumber::Column, loaded.column); },
            [&] { return writeValue(t, ExportTestFieldNumber::Width, loaded.width); }};
        for (const auto& write : writes)
            if (ServerResult written = write(); written.failed()) return written;
    }
    return tests;
}

} // namespace desk
