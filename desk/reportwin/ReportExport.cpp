#include "desk/reportwin/ReportExport.h"

#include "desk/reportwin/CloseQuestions.h"

#include "desk/reportwin/ReportClosing.h"
#include "desk/reportwin/ReportNavigation.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/ExportOpeners.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/ExportTemplateSnapshot.h"
#include "desk/server/ExportUserListCalls.h"
#include "desk/server/FailureBox.h"
#include "desk/server/OfferedTemplates.h"
#include "desk/server/ReportExportCalls.h"
#include "desk/server/TryAgainQuestion.h"
#include "desk/server/clsServer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>

#include <functional>
#include <optional>

namespace desk {

namespace {

const QString kEntirePage = QStringLiteral("Entire Page");
const QString kNone = QStringLiteral("None");
const QString kNew = QStringLiteral("New");
const QString kRefresh = QStringLiteral("Refresh");
// The default test field every export field carries; the user's tests are numbered below.
constexpr std::int32_t kDefaultTest = 5;

QString tagOf(const QComboBox& combo)
{
    return combo.property("Tag").toString();
}

void setTag(QComboBox& combo, const QString& tag)
{
    combo.setProperty("Tag", tag);
}

// Selects an entry from code without the user's Click; the caller runs the selection rule.
void selectQuietly(QComboBox& combo, int index)
{
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(index);
}

int exactEntry(const QComboBox& combo, const QString& text)
{
    return combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The first entry equal to the text, added at the end when there is none.
int entryOrAdded(QComboBox& combo, const QString& text)
{
    const int entry = exactEntry(combo, text);
    if (entry >= 0) return entry;
    const QSignalBlocker quiet(combo);
    combo.addItem(text);
    return combo.count() - 1;
}

// What a field and a test field are placed and named by: the two kinds' own members.
struct FieldKind {
    using Handle = ExportFieldHandle;
    using Number = ExportFieldNumber;
    using Text = ExportFieldText;
    static constexpr Text name = ExportFieldText::Name;
};
struct TestFieldKind {
    using Handle = ExportTestFieldHandle;
    using Number = ExportTestFieldNumber;
    using Text = ExportTestFieldText;
    static constexpr Text name = ExportTestFieldText::Name;
};

const QString kTemplateUnread = QStringLiteral("The export template could not be read.");
const QString kFieldUnread = QStringLiteral("The export field could not be read.");
const QString kTestFieldUnread = QStringLiteral("The export test field could not be read.");

// Puts a value read in its place, or keeps its failure: the place keeps what it had.
template <class T> void readInto(FirstFailure& failures, T& place, ServerValue<T> read)
{
    if (read.answered())
        place = read.take();
    else
        failures.add(std::move(read));
}

// The provisional name of a field or test field from its place: "ET:5-10-8"; answered only
// when the whole place was read.
template <class Kind>
ServerValue<QString> provisionalName(const char* prefix, const typename Kind::Handle& item)
{
    using N = typename Kind::Number;
    FirstFailure reads;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
    readInto(reads, line, readNumber(item, N::Line));
    readInto(reads, column, readNumber(item, N::Column));
    readInto(reads, width, readNumber(item, N::Width));
    return {reads.take(), QString::fromLatin1(prefix) + QString::number(line + 1) +
                              QLatin1Char('-') + QString::number(column + 1) + QLatin1Char('-') +
                              QString::number(width)};
}

// What the pane shows of a template: its name in the mode list, and whether it has fields to
// store; answered only when both were read.
struct TemplateHeading {
    QString name;
    std::int32_t fieldCount = 0;
};
ServerValue<TemplateHeading> headingOf(const ExportTemplateHandle& t)
{
    FirstFailure reads;
    TemplateHeading heading;
    readInto(reads, heading.name, readText(t, ExportTemplateText::Name));
    readInto(reads, heading.fieldCount, readNumber(t, ExportTemplateNumber::FieldCount));
    return {reads.take(), std::move(heading)};
}

// A name no item of the list holds, under which a new item is deleted again so that an
// older namesake stays.
QString unusedName(const QStringList& listed)
{
    QString name = QStringLiteral("~NEW");
    while (listed.contains(name))
        name += QLatin1Char('~');
    return name;
}

// Puts a new field or test field where the selected text stands.
template <class Kind>
ServerResult placedOnSelection(const typename Kind::Handle& item, const SelectedText& selection)
{
    using N = typename Kind::Number;
    FirstFailure put;
    put.add(writeValue(item, N::Line, selection.row - 1));
    put.add(writeValue(item, N::Column, selection.column - 1));
    put.add(writeValue(item, N::Width, selection.length));
    put.add(writeValue(item, Kind::Text::Level,
                       selection.inDetailArea ? QStringLiteral("1") : QStringLiteral("0")));
    return put.take();
}

// Takes a new item off its parent again under a name no older item holds, so that an older
// namesake stays; false when it could not be renamed or taken off.
template <class Kind, class Parent, class Remove>
bool removedAgain(const Parent& parent, Remove remove, const typename Kind::Handle& item,
                  const QStringList& listed)
{
    const QString name = unusedName(listed);
    if (writeValue(item, Kind::name, name).failed()) return false;
    return remove(parent, name).answered();
}

// The names of the template's fields, in the template's order; answered only when they were
// read whole.
ServerValue<QStringList> fieldNamesOf(const ExportTemplateHandle& t)
{
    auto fields = exportFieldEntries(t);
    QStringList names;
    if (fields.answered())
        for (const ExportFieldEntry& f : fields.value())
            names << f.name;
    return {std::move(fields), std::move(names)};
}

// The names of the field's test fields (only the user's, below the default test, when
// `usersOnly`), each once; answered only when they were read whole.
ServerValue<QStringList> testNamesOf(const ExportFieldHandle& field, bool usersOnly)
{
    auto tests = exportTestFieldEntries(field);
    QStringList names;
    if (tests.answered())
        for (const ExportFieldEntry& test : tests.value())
            if ((!usersOnly || test.number < kDefaultTest) && !names.contains(test.name))
                names << test.name;
    return {std::move(tests), std::move(names)};
}

const QString kFieldsUnread =
    QStringLiteral("The fields of the export template could not be read.");
const QString kLoadedUnread = QStringLiteral(
    "The export template could not be read as it was taken: its changes cannot be compared "
    "against what another user stored since, and are not stored. Reset the template to read it "
    "again.");
const QString kTestsUnread =
    QStringLiteral("The test fields of the export field could not be read.");

} // namespace

namespace {

// The viewer as the export dialog asks it, the objects it takes and gives as handles.
class ViewerForExport final : public ExportViewer {
public:
    ViewerForExport(Viewer& viewer, const ReportNavigation& navigation)
        : viewer_(viewer), navigation_(navigation)
    {
    }
    [[nodiscard]] ExportTemplateHandle exportTemplate() override
    {
        return viewer_.exportTemplate();
    }
    void setExportTemplate(const ExportTemplateHandle& exportTemplate) override
    {
        viewer_.setExportTemplate(exportTemplate);
    }
    [[nodiscard]] ServerValue<std::int32_t>
    exportPage(const QString& file, bool overwrite,
               const ExportTemplateHandle& exportTemplate) override
    {
        return viewer_.exportPage(file, overwrite, exportTemplate);
    }
    [[nodiscard]] ServerValue<std::int32_t>
    exportReport(const QString& file, bool overwrite, const QString& range,
                 std::int32_t indexNumber, const SearchCriteriaCollectionHandle& criteria,
                 const ExportTemplateHandle& exportTemplate, bool autoExport) override
    {
        return viewer_.exportReport(file, overwrite, range, indexNumber, criteria, exportTemplate,
                                    autoExport);
    }
    void cancelExport() override { viewer_.cancelExport(); }
    std::int32_t pageShown() override { return viewer_.pageReached(); }
    std::optional<std::int32_t> lastPageSeen() override { return navigation_.lastPage(); }

private:
    Viewer& viewer_;
    const ReportNavigation& navigation_;
};

} // namespace

void ReportExport::error(const QString& text)
{
    window_.reportFailure(text, ui::vbOKOnly + ui::vbCritical, QStringLiteral("Error"));
}

void ReportExport::error(const QString& first, const ServerResult& result)
{
    window_.reportFailure(first, result, ui::vbOKOnly + ui::vbCritical, QStringLiteral("Error"));
}

void ReportExport::error(const QString& first, const std::optional<ServerFailure>& failure)
{
    window_.reportFailure(failureOf(first, failure, window_.route(), ui::vbOKOnly + ui::vbCritical,
                                    QStringLiteral("Error")));
}

void ReportExport::takeLoadedValues(const ExportTemplateHandle& exportTemplate)
{
    ExportTemplateLoaded read = exportTemplateLoadedValues(exportTemplate);
    window_.state().ExportTemplateLoaded = std::move(read.values);
    loadedUnread_ = std::move(read.failure);
}

bool ReportExport::loadedValuesKnown()
{
    const ReportViewState& state = window_.state();
    if (state.ExportTemplateIsNew || state.ExportTemplateLoaded) return true;
    // Unchanged since it was taken, the template still holds them.
    if (!state.ExportTemplateChanged) {
        if (const auto current = attached()) takeLoadedValues(current);
        if (state.ExportTemplateLoaded) return true;
    }
    error(kLoadedUnread, loadedUnread_);
    return false;
}

void ReportExport::tell(const ui::MessageBoxRequest& box)
{
    window_.reportFailure(box);
}

ExportTemplateHandle ReportExport::attached() const
{
    return window_.QvLens1().exportTemplate();
}

void ReportExport::setModeComboEnabled(bool enabled)
{
    window_.setCommandEnabled(QStringLiteral("cbExportMode"), enabled);
}

void ReportExport::markChanged()
{
    window_.state().ExportTemplateChanged = true;
    setModeComboEnabled(false);
}

void ReportExport::setUp()
{
    frmReportView& w = window_;
    if (w.definedProfile()) {
        w.menu(QStringLiteral("mnuViewExportFields")).setVisible(false);
        w.menu(QStringLiteral("mnuViewExportToolbar")).setVisible(false);
        w.tbExportToolbar().setVisible(false);
        return;
    }
    ReportViewState& state = w.state();
    w.menu(QStringLiteral("mnuViewExportFields")).setVisible(true);
    w.menu(QStringLiteral("mnuViewExportToolbar")).setVisible(true);
    w.tbExportToolbar().setVisible(w.menu(QStringLiteral("mnuViewExportToolbar")).checked());
    state.ExportTemplateName = kNone;
    {
        const QSignalBlocker quiet(w.cbExportMode());
        w.cbExportMode().clear();
        w.cbExportMode().addItem(kEntirePage);
        w.cbExportMode().setCurrentIndex(0);
    }
    setTag(w.cbExportMode(), kRefresh);
    state.ExportFieldName.clear();
    setTag(w.cbExportFields(), kRefresh);
    w.setCommandEnabled(QStringLiteral("cbExportFields"), false);
    state.ExportTemplateIsNew = state.ExportTemplateChanged = false;
    for (const char* key : {"EditExportTemplate", "SaveExportTemplate", "EditExportField",
                            "NewExportField", "NewExportTestField"})
        w.setButtonEnabled(toolbars::Export, QString::fromLatin1(key), false);
    for (const char* item : {"mnuExportEditTemplate", "mnuExportSaveTemplate",
                             "mnuPopupExpDefNewField", "mnuPopupExpDefNewTest"})
        w.setCommandEnabled(QString::fromLatin1(item), false);
}

// The selection rule of the mode list, whoever changed the selection.
void ReportExport::cbExportMode_Click()
{
    const ReportViewState& state = window_.state();
    const QString text = window_.cbExportMode().currentText();
    if (state.ExportTemplateName == kNew || text == state.ExportTemplateName) return;
    if (text == kEntirePage)
        EnterEntirePageMode();
    else
        LoadSelectedExportTemplate();
}

void ReportExport::cbExportMode_DropDown()
{
    if (tagOf(window_.cbExportMode()) == kRefresh) RefillExportModeList();
}

void ReportExport::RefillExportModeList()
{
    frmReportView& w = window_;
    QComboBox& modes = w.cbExportMode();
    {
        const QSignalBlocker quiet(modes);
        modes.clear();
        modes.addItem(kEntirePage);
    }
    const std::optional<QStringList> names = offeredExportTemplates(w.reportVersion());
    if (!names) {
        error(QStringLiteral("CreateUserExportTemplateList Failure"));
    } else {
        const QSignalBlocker quiet(modes);
        modes.addItems(*names);
    }
    setTag(modes, QString());
    selectQuietly(modes, 0);
    cbExportMode_Click();
}

void ReportExport::SelectExportTemplateName(const QString& name)
{
    QComboBox& modes = window_.cbExportMode();
    if (tagOf(modes) == kRefresh) RefillExportModeList();
    selectQuietly(modes, entryOrAdded(modes, name));
    cbExportMode_Click();
    // A template that could not be read leaves the list on the one in use.
    if (modes.currentText() == name) window_.state().ExportTemplateName = name;
}

void ReportExport::EnterEntirePageMode()
{
    frmReportView& w = window_;
    w.QvLens1().setExportTemplate({});
    ClearExportFieldList();
    w.reported([&] { w.QvLens1().clearSelect(); });
    w.state().ExportTemplateName = kNone;
    selectQuietly(w.cbExportMode(), 0);
    setTag(w.cbExportMode(), kRefresh);
    for (const char* item : {"mnuExportEditTemplate", "mnuExportSaveTemplate", "cbExportFields",
                             "mnuPopupExpDefNewField"})
        w.setCommandEnabled(QString::fromLatin1(item), false);
    for (const char* key : {"EditExportTemplate", "SaveExportTemplate", "NewExportField"})
        w.setButtonEnabled(toolbars::Export, QString::fromLatin1(key), false);
    const ReportVersionHandle version = w.reportVersion();
    if (!version) return;
    const ServerValue<std::int32_t> allowed = exportTemplatesAllowed(version);
    if (allowed.failed()) {
        // Nothing is enabled on a right that was not read.
        error(QStringLiteral("IsExportTemplateAllowed Failure"), allowed);
    } else if (allowed.value() == 1) {
        setModeComboEnabled(true);
        w.setCommandEnabled(QStringLiteral("cbExportFields"), true);
    }
}

void ReportExport::LoadSelectedExportTemplate()
{
    frmReportView& w = window_;
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    const QString text = w.cbExportMode().currentText();
    ExportTemplateHandle chosen = attached();
    const bool fetch = text != w.state().ExportTemplateName || !chosen;
    if (fetch) {
        const ServerValue<ExportTemplateHandle> got = fetchExportTemplate(w.reportVersion(), text);
        chosen = got.answered() ? got.value() : ExportTemplateHandle();
        if (!chosen) {
            error(QStringLiteral("GetExportTemplate Failure"), got);
            ShowTemplateInUse();
            return;
        }
    }
    // A template whose name or count could not be read is not taken: the list would name it,
    // and Save offer itself, by values the server did not give.
    const ServerValue<TemplateHeading> heading = headingOf(chosen);
    if (heading.failed()) {
        error(kTemplateUnread, heading);
        if (fetch) {
            // The viewer keeps the one it had, and the list goes back to it.
            ShowTemplateInUse();
            return;
        }
        // The viewer's template stays, but no field list stands for it: the list is read again
        // at its next drop-down.
        ClearExportFieldList();
        ExportTestFieldNames_.clear();
        setTag(w.cbExportFields(), kRefresh);
        return;
    }
    if (fetch) {
        w.QvLens1().setExportTemplate(chosen);
        // Values not read are reported where they are needed (loadedValuesKnown): the field
        // list below reports what of the template could not be read.
        takeLoadedValues(chosen);
    }
    w.reported([&] { w.QvLens1().clearSelect(); });
    w.state().ExportTemplateName = heading.value().name;
    w.setCommandEnabled(QStringLiteral("mnuExportEditTemplate"), true);
    w.setButtonEnabled(toolbars::Export, QStringLiteral("EditExportTemplate"), true);
    if (heading.value().fieldCount > 0) {
        w.setCommandEnabled(QStringLiteral("mnuExportSaveTemplate"), true);
        w.setButtonEnabled(toolbars::Export, QStringLiteral("SaveExportTemplate"), true);
    }
    // The field state of the template before goes with it: its selected field and test
    // names would otherwise stand for a field of this template.
    ClearExportFieldList();
    ExportTestFieldNames_.clear();
    w.setCommandEnabled(QStringLiteral("cbExportFields"), true);
    RefillExportFieldList();
    w.setButtonEnabled(toolbars::Export, QStringLiteral("NewExportField"), true);
    w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewField"), true);
}

void ReportExport::ShowTemplateInUse()
{
    frmReportView& w = window_;
    if (!attached()) {
        // The viewer has none (a template detached to be read again, as Reset does): the
        // window is in Entire Page mode, whatever name it showed before.
        EnterEntirePageMode();
        return;
    }
    QComboBox& modes = w.cbExportMode();
    selectQuietly(modes, entryOrAdded(modes, w.state().ExportTemplateName));
}

void ReportExport::cbExportFields_Click()
{
    const QComboBox& fields = window_.cbExportFields();
    if (fields.currentIndex() >= 0 && fields.currentText() != window_.state().ExportFieldName)
        SelectExportField(fields.currentIndex());
}

void ReportExport::cbExportFields_DropDown()
{
    if (tagOf(window_.cbExportFields()) == kRefresh) RefillExportFieldList();
}

void ReportExport::RefillExportFieldList()
{
    frmReportView& w = window_;
    QComboBox& fields = w.cbExportFields();
    {
        const QSignalBlocker quiet(fields);
        fields.clear();
    }
    const auto current = attached();
    if (!current) {
        error(QStringLiteral("No template selected"));
        return;
    }
    ExportFieldNames_.clear();
    // The fields the template holds, each with its own number: the numbers may have gaps
    // (another client's template), so they are walked, not counted up to the first missing.
    const auto storedFields = exportFieldEntries(current);
    if (storedFields.failed()) {
        // A part of the list would pass for the template's fields; the list is read again at
        // its next drop-down.
        error(kFieldsUnread, storedFields);
        return;
    }
    for (const auto& [n, name] : storedFields.value()) {
        if (ExportFieldNames_.contains(name)) {
            w.ask(QStringLiteral("Warning! Duplicate Field Name: ") + name, ui::vbOKOnly);
            continue;
        }
        ExportFieldNames_ << name;
        const QSignalBlocker quiet(fields);
        fields.addItem(name, n);
    }
    setTag(fields, QString());
    if (fields.count() > 0) {
        selectQuietly(fields, 0);
        cbExportFields_Click();
    }
}

void ReportExport::ClearExportFieldList()
{
    frmReportView& w = window_;
    {
        const QSignalBlocker quiet(w.cbExportFields());
        w.cbExportFields().clear();
    }
    w.state().ExportFieldName.clear();
    w.setButtonEnabled(toolbars::Export, QStringLiteral("EditExportField"), false);
    w.setButtonEnabled(toolbars::Export, QStringLiteral("NewExportTestField"), false);
    w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewTest"), false);
}

int ReportExport::selectedFieldNumber() const
{
    const QComboBox& fields = window_.cbExportFields();
    if (fields.currentIndex() < 0) return -1;
    return fields.currentData().toInt();
}

ExportFieldHandle ReportExport::selectedField()
{
    const auto current = attached();
    const int number = selectedFieldNumber();
    if (!current || number < 0) {
        error(QStringLiteral("GetExportField Failure"));
        return {};
    }
    ServerValue<ExportFieldHandle> field = fetchExportField(current, number);
    if (field.failed() || !field.value()) error(QStringLiteral("GetExportField Failure"), field);
    return field.take();
}

ServerResult ReportExport::setNewTestEnabled(const ExportFieldHandle& field)
{
    // The count holds the default test: at most five of the user's. A count not read offers
    // no new test field: one more might be past the limit.
    ServerValue<std::int32_t> count = readNumber(field, ExportFieldNumber::TestCount);
    const bool room = count.answered() && count.value() <= kDefaultTest;
    window_.setButtonEnabled(toolbars::Export, QStringLiteral("NewExportTestField"), room);
    window_.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewTest"), room);
    return count;
}

void ReportExport::SelectExportField(int position)
{
    frmReportView& w = window_;
    QComboBox& fields = w.cbExportFields();
    const auto current = attached();
    if (!current) {
        error(QStringLiteral("GetExportField Failure"));
        return;
    }
    ServerValue<ExportFieldHandle> fetched =
        fetchExportField(current, fields.itemData(position).toInt());
    if (fetched.failed() || !fetched.value()) {
        error(QStringLiteral("GetExportField Failure"), fetched);
        return;
    }
    const ExportFieldHandle field = fetched.take();
    w.state().ExportFieldName = fields.itemText(position);
    w.setButtonEnabled(toolbars::Export, QStringLiteral("EditExportField"), true);
    const ServerResult counted = setNewTestEnabled(field);
    const auto tests = testNamesOf(field, true);
    ExportTestFieldNames_ = tests.value();
    if (tests.failed()) {
        // The names a new test field must differ from are not known: none is offered.
        w.setButtonEnabled(toolbars::Export, QStringLiteral("NewExportTestField"), false);
        w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewTest"), false);
    }
    // One box for the selection, whichever read failed first.
    if (counted.failed())
        error(kTestsUnread, counted);
    else if (tests.failed())
        error(kTestsUnread, tests);
}

void ReportExport::SelectExportFieldName(const QString& name)
{
    QComboBox& fields = window_.cbExportFields();
    const int entry = exactEntry(fields, name);
    if (entry < 0) return;
    selectQuietly(fields, entry);
    cbExportFields_Click();
}

void ReportExport::tbExportToolbar_ButtonClick(const QString& key)
{
    const std::pair<const char*, void (ReportExport::*)()> commands[] = {
        {"NewExportTemplate", &ReportExport::NewTemplate},
        {"EditExportTemplate", &ReportExport::EditTemplate},
        {"RunExport", &ReportExport::ExportData},
        {"Reset", &ReportExport::ResetTemplate},
        {"EditExportField", &ReportExport::EditSelectedExportField},
        {"NewExportField", &ReportExport::AddExportFieldFromSelection},
        {"NewExportTestField", &ReportExport::AddExportTestFieldFromSelection},
        {"SaveExportTemplate", &ReportExport::SaveTemplateCommand}};
    for (const auto& [name, command] : commands)
        if (key == QLatin1String(name)) std::invoke(command, this);
}

void ReportExport::QvLens1_HeaderOrFooterChanged()
{
    if (!window_.definedProfile() && attached()) markChanged();
}

void ReportExport::QvLens1_RightClick()
{
    frmReportView& w = window_;
    // Definition mode pops up its own menus.
    if (w.definedProfile()) return;
    w.reported([&] {
        SelectedText selection;
        if (!w.QvLens1().selectedText(selection) || w.QvLens1().definitionMode()) return;
        const NestedWait wait(w);
        ui::PopupMenu(w.menu(QStringLiteral("mnuPopupExportDefinition")));
    });
}

// Fields on the selection.

void ReportExport::EditSelectedExportField()
{
    frmReportView& w = window_;
    const auto current = attached();
    if (!current) return;
    const auto field = selectedField();
    if (!field) return;
    bool ok = false;
    {
        const NestedWait wait(w);
        // With the version, the editor reports a lost connection as lost.
        ok = exportFieldDialog()({.owner = &w,
                                  .field = field,
                                  .templateName = w.state().ExportTemplateName,
                                  .version = w.reportVersion(),
                                  .logon = w.Server()});
        if (wait.windowClosed()) return;
    }
    if (!ok) return;
    markChanged();
    if (const ServerResult counted = setNewTestEnabled(field); counted.failed())
        error(kTestsUnread, counted);
    w.QvLens1().setExportTemplate(current);
}

void ReportExport::AddExportFieldFromSelection()
{
    frmReportView& w = window_;
    const auto current = attached();
    if (!current) return;
    // The names the new field's provisional name, and the one it leaves by, must pass.
    const auto namesBefore = fieldNamesOf(current);
    if (namesBefore.failed()) {
        error(kFieldsUnread, namesBefore);
        return;
    }
    const ServerValue<ExportFieldHandle> created = createExportField(current);
    const ExportFieldHandle field = created.answered() ? created.value() : ExportFieldHandle();
    if (!field) {
        error(QStringLiteral("CreateExportField Failure"), created);
        return;
    }
    // The new field leaves the template again under a name of its own, never a namesake's;
    // one that does not leave it is shown, and the template is changed, so that it is not
    // stored unseen.
    const auto removeNew = [&] {
        if (removedAgain<FieldKind>(current, &deleteExportField, field, namesBefore.value()))
            return;
        error(QStringLiteral("The new export field could not be taken off the template "
                             "again: it stays in the list of fields."));
        markChanged();
        RefillExportFieldList();
    };
    SelectedText selection;
    bool selected = false;
    w.reported([&] { selected = w.QvLens1().selectedText(selection); });
    const ServerValue<ExportTestFieldHandle> gotTest = fetchExportTestField(field, kDefaultTest);
    const ExportTestFieldHandle defaultTest =
        gotTest.answered() ? gotTest.value() : ExportTestFieldHandle();
    if (!defaultTest) {
        error(QStringLiteral("GetExportTestField Failure for Default Test Field"), gotTest);
        removeNew();
        return;
    }
    FirstFailure setUp;
    if (selected) setUp.add(placedOnSelection<FieldKind>(field, selection));
    setUp.add(
        writeValue(defaultTest, ExportTestFieldText::Value, selected ? selection.text : QString()));
    if (const ServerResult failed = setUp.take(); failed.failed()) {
        // A field that did not take the selection would be offered as if it had.
        error(QStringLiteral("CreateExportField Failure"), failed);
        removeNew();
        return;
    }
    // Named from a place not read, the field would be offered under a name that says
    // nothing of where it stands: it leaves again.
    const ServerValue<QString> provisional = provisionalName<FieldKind>("ET:", field);
    if (provisional.failed()) {
        error(kFieldUnread, provisional);
        removeNew();
        return;
    }
    if (const ServerResult named = writeValue(field, ExportFieldText::Name, provisional.value());
        named.failed()) {
        error(QStringLiteral("CreateExportField Failure"), named);
        removeNew();
        return;
    }
    bool ok = false;
    {
        const NestedWait wait(w);
        // The names the server has now: the list's may not have been read since a field
        // was added.
        ok = exportFieldDialog()({.owner = &w,
                                  .field = field,
                                  .names = namesBefore.value(),
                                  .templateName = w.state().ExportTemplateName,
                                  .version = w.reportVersion(),
                                  .logon = w.Server()});
        if (wait.windowClosed()) return;
    }
    // The field the editor accepted is the template's now, whatever could be read of it.
    const auto listAccepted = [&] {
        const ServerValue<QString> acceptedName = readText(field, ExportFieldText::Name);
        const ServerValue<std::int32_t> acceptedNumber =
            readNumber(field, ExportFieldNumber::Number);
        if (!allAnswered({&acceptedName, &acceptedNumber})) {
            // Listed under a name or number not read, the entry would open another field or
            // none: the list keeps the fields it shows and is read again whole at its next
            // drop-down, and Save stores the new field with the template.
            if (acceptedName.failed())
                error(kFieldUnread, acceptedName);
            else
                error(kFieldUnread, acceptedNumber);
            setTag(w.cbExportFields(), kRefresh);
            w.setButtonEnabled(toolbars::Export, QStringLiteral("SaveExportTemplate"), true);
            markChanged();
            return;
        }
        const QString accepted = acceptedName.value();
        {
            const QSignalBlocker quiet(w.cbExportFields());
            w.cbExportFields().addItem(accepted, acceptedNumber.value());
        }
        ExportFieldNames_ << accepted;
        w.state().ExportFieldName = accepted;
        SelectExportFieldName(accepted);
        // The list of test names is the new field's, which has none yet.
        ExportTestFieldNames_.clear();
        w.setButtonEnabled(toolbars::Export, QStringLiteral("SaveExportTemplate"), true);
        w.setButtonEnabled(toolbars::Export, QStringLiteral("EditExportField"), true);
        w.setButtonEnabled(toolbars::Export, QStringLiteral("NewExportTestField"), true);
        w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewTest"), true);
        markChanged();
    };
    if (ok)
        listAccepted();
    else
        removeNew();
    w.reported([&] { w.QvLens1().clearSelect(); });
    w.QvLens1().setExportTemplate(current);
}

void ReportExport::AddExportTestFieldFromSelection()
{
    frmReportView& w = window_;
    const auto current = attached();
    if (!current) return;
    const auto field = selectedField();
    if (!field) return;
    const auto namesBefore = testNamesOf(field, false);
    if (namesBefore.failed()) {
        error(kTestsUnread, namesBefore);
        return;
    }
    // The editor is titled by the template's and the field's names: read before anything is
    // made, so that a name not read leaves nothing to take off again.
    const ServerValue<QString> templateName = readText(current, ExportTemplateText::Name);
    if (templateName.failed()) {
        error(kTemplateUnread, templateName);
        return;
    }
    const ServerValue<QString> fieldName = readText(field, ExportFieldText::Name);
    if (fieldName.failed()) {
        error(kFieldUnread, fieldName);
        return;
    }
    const ServerValue<ExportTestFieldHandle> created = createExportTestField(field);
    const ExportTestFieldHandle test =
        created.answered() ? created.value() : ExportTestFieldHandle();
    if (!test) {
        error(QStringLiteral("CreateExportTestField Failure"), created);
        return;
    }
    // As a new field: it leaves again under a name no older test field holds, and one that
    // does not leave is a change of the template.
    const auto removeNew = [&] {
        if (removedAgain<TestFieldKind>(field, &deleteExportTestField, test, namesBefore.value()))
            return;
        error(QStringLiteral("The new export test field could not be taken off its field "
                             "again: it stays with the field."));
        markChanged();
    };
    SelectedText selection;
    bool selected = false;
    w.reported([&] { selected = w.QvLens1().selectedText(selection); });
    FirstFailure setUp;
    if (selected) {
        setUp.add(placedOnSelection<TestFieldKind>(test, selection));
        setUp.add(writeValue(test, ExportTestFieldText::Value, selection.text));
    }
    if (const ServerResult failed = setUp.take(); failed.failed()) {
        error(QStringLiteral("CreateExportTestField Failure"), failed);
        removeNew();
        return;
    }
    // As a new field's: a place not read names nothing, and the test field leaves again.
    const ServerValue<QString> provisional = provisionalName<TestFieldKind>("ETF:", test);
    if (provisional.failed()) {
        error(kTestFieldUnread, provisional);
        removeNew();
        return;
    }
    if (const ServerResult named = writeValue(test, ExportTestFieldText::Name, provisional.value());
        named.failed()) {
        error(QStringLiteral("CreateExportTestField Failure"), named);
        removeNew();
        return;
    }
    bool ok = false;
    {
        const NestedWait wait(w);
        ok = exportTestFieldDialog()({.owner = &w,
                                      .field = test,
                                      .names = ExportTestFieldNames_,
                                      .templateName = templateName.value(),
                                      .fieldName = fieldName.value(),
                                      .version = w.reportVersion(),
                                      .logon = w.Server()});
        if (wait.windowClosed()) return;
    }
    if (ok) {
        markChanged();
        w.QvLens1().setExportTemplate(current);
        const ServerValue<QString> name = readText(test, ExportTestFieldText::Name);
        if (name.failed()) {
            // The names a new test field must differ from are not all known now: none is
            // offered.
            w.setButtonEnabled(toolbars::Export, QStringLiteral("NewExportTestField"), false);
            w.setCommandEnabled(QStringLiteral("mnuPopupExpDefNewTest"), false);
            error(kTestFieldUnread, name);
            return;
        }
        if (!ExportTestFieldNames_.contains(name.value())) ExportTestFieldNames_ << name.value();
        if (const ServerResult counted = setNewTestEnabled(field); counted.failed())
            error(kTestsUnread, counted);
    } else {
        removeNew();
    }
}

// Template commands.

bool ReportExport::saveChangesQuestion()
{
    if (!templatePending()) return true;
    const int answer = window_.ask(templateQuestion(window_.windowTitle(), pendingTemplateName(),
                                                    window_.state().ExportTemplateIsNew),
                                   ui::vbYesNoCancel + ui::vbExclamation, templateQuestionTitle());
    if (answer == ui::vbCancel) return false;
    // A template that could not be stored is not given up for the next command.
    return answer != ui::vbYes || SaveTemplate();
}

void ReportExport::NewTemplate()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    if (!saveChangesQuestion()) return;
    // A No declines to store the attached template's changes for a new one; should there be
    // no new one (cancelled, or not made), the attached template is still there with them,
    // and still unsaved.
    const bool wasChanged = state.ExportTemplateChanged;
    const bool wasNew = state.ExportTemplateIsNew;
    const QString wasName = state.ExportTemplateName;
    const auto keepAttached = [&] {
        if (!attached() || !(wasChanged || wasNew)) return false;
        state.ExportTemplateChanged = wasChanged;
        state.ExportTemplateIsNew = wasNew;
        state.ExportTemplateName = wasName;
        return true;
    };
    state.ExportTemplateChanged = state.ExportTemplateIsNew = false;
    const ServerValue<ExportTemplateHandle> created = createExportTemplate(w.reportVersion());
    const ExportTemplateHandle made = created.answered() ? created.value() : ExportTemplateHandle();
    if (!made) {
        error(QStringLiteral("CreateExportTemplate Failure"), created);
        (void)keepAttached();
        return;
    }
    FirstFailure setUp;
    const ServerValue<QString> profile = exportProfileName(w.reportVersion());
    // A template without its profile's name would be stored for no profile.
    if (profile.answered())
        setUp.add(writeValue(made, ExportTemplateText::ReportName, profile.value()));
    else
        setUp.add(ServerResult(profile.hr()));
    setUp.add(writeValue(made, ExportTemplateText::Name, kNew));
    // A new template is its maker's: the server stores a user's template only under their own
    // name.
    if (w.Server()) setUp.add(writeValue(made, ExportTemplateText::Owner, w.Server()->userID()));
    if (const ServerResult failed = setUp.take(); failed.failed()) {
        error(QStringLiteral("CreateExportTemplate Failure"), failed);
        (void)keepAttached();
        return;
    }
    state.ExportTemplateName = kNew;
    ExportTemplateDefResult result;
    {
        const NestedWait wait(w);
        result = exportTemplateDefDialog()(&w, w.reportVersion(), made,
                                           ExportTemplateDefBase{.logon = w.Server()});
        if (wait.windowClosed()) return;
    }
    // The new template is listed and picked by its name. One whose name cannot be read is not
    // taken: the window goes on as after Cancel, the box saying why. One the dialog stored is
    // on the server all the same: the list is read again at its next drop-down.
    const ServerValue<QString> madeName = readText(made, ExportTemplateText::Name);
    const bool unnamed = madeName.failed() && (result.ok || result.save);
    if (unnamed && result.save) {
        error(QStringLiteral("The new export template was stored but could not be read: it "
                             "was not added to your assigned templates."),
              madeName);
        setTag(w.cbExportMode(), kRefresh);
    } else if (unnamed) {
        error(kTemplateUnread, madeName);
    }
    if (unnamed) {
        if (!keepAttached()) state.ExportTemplateName = w.cbExportMode().currentText();
    } else if (result.ok) {
        w.QvLens1().setExportTemplate(made);
        SelectExportTemplateName(madeName.value());
        state.ExportTemplateChanged = state.ExportTemplateIsNew = true;
        LoadSelectedExportTemplate();
        setModeComboEnabled(false);
    } else if (result.save) {
        // The dialog has stored the new template: it joins its owner's assigned templates as
        // one stored by the window's Save does, and the window works with it, stored and
        // unchanged, as with one picked from the list.
        assignNewTemplateToUser(made);
        w.QvLens1().setExportTemplate(made);
        takeLoadedValues(made);
        SelectExportTemplateName(madeName.value());
        LoadSelectedExportTemplate();
        setModeComboEnabled(true);
    } else if (keepAttached()) {
        // Cancelled: the window goes on with the template it has, marked as before, so
        // that Export, Save and closing treat its changes as unsaved.
    } else {
        // In Entire Page mode the name is the list's "Entire Page": the selection rule then
        // runs again for that entry, as after any pick of it.
        state.ExportTemplateName = w.cbExportMode().currentText();
    }
}

void ReportExport::EditTemplate()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const bool pending = templatePending();
    if (pending) {
        const int answer = w.ask(
            templateQuestion(w.windowTitle(), pendingTemplateName(), state.ExportTemplateIsNew),
            ui::vbYesNoCancel + ui::vbExclamation, templateQuestionTitle());
        if (answer == ui::vbCancel || (answer == ui::vbYes && !SaveTemplate())) return;
        // No keeps the flags: the unsaved template stays attached and is still unsaved.
        if (answer == ui::vbYes) state.ExportTemplateChanged = state.ExportTemplateIsNew = false;
    }
    auto edited = attached();
    if (!edited) return;
    // Without the values as loaded, the dialog would take the window's changes for them.
    if (!loadedValuesKnown()) return;
    // The dialog changes the template in place: what its Cancel takes back is this copy, so
    // that only the dialog's own changes go and the window's unsaved ones stay (a template
    // never stored could not be read again anyway).
    const ExportTemplateCopied kept = copyOfExportTemplate(w.reportVersion(), edited);
    if (!kept.copy) {
        error(kept.failure.value_or(QString()));
        return;
    }
    const auto before = exportTemplateSnapshot(edited);
    // The window's unsaved changes are the user's as much as the dialog's: the dialog's Save
    // compares both against what this window read, and stores one never stored as new.
    ExportTemplateDefBase base;
    base.neverStored = state.ExportTemplateIsNew;
    base.logon = w.Server();
    if (state.ExportTemplateChanged && !state.ExportTemplateIsNew)
        base.loaded = state.ExportTemplateLoaded;
    ExportTemplateDefResult result;
    {
        const NestedWait wait(w);
        result = exportTemplateDefDialog()(&w, w.reportVersion(), edited, base);
        if (wait.windowClosed()) return;
    }
    // A template that could not be read before or after counts as changed: Cancel then puts
    // the copy back, and after OK the window asks about it at close.
    const auto after = exportTemplateSnapshot(edited);
    const bool changed = !before || !after || *after != *before;
    if (result.save) {
        // The window has what was stored: the server's fields, when those were kept.
        if (result.stored) edited = result.stored;
        templateStored(edited, result.recreated);
    } else if (result.ok) {
        // An OK after only looking leaves nothing to ask about at close.
        if (changed) markChanged();
    } else if (changed) {
        edited = kept.copy;
    }
    w.QvLens1().setExportTemplate(edited);
    if (!result.ok && !result.save && !changed) return;
    // The list shows the fields of the viewer's template now, by their numbers now; the field
    // chosen before stays chosen while it is there.
    const QString chosen = state.ExportFieldName;
    if (const ServerResult counted = enableSaveWhenFields(edited); counted.failed()) {
        // Neither Save nor a field list stands on a count not read: the list is read again
        // at its next drop-down.
        error(kTemplateUnread, counted);
        ClearExportFieldList();
        ExportTestFieldNames_.clear();
        setTag(w.cbExportFields(), kRefresh);
        return;
    }
    // Read afresh: the name alone may now stand for another field or other test names.
    ClearExportFieldList();
    ExportTestFieldNames_.clear();
    setTag(w.cbExportFields(), kRefresh);
    RefillExportFieldList();
    if (!chosen.isEmpty()) SelectExportFieldName(chosen);
}

ServerResult ReportExport::enableSaveWhenFields(const ExportTemplateHandle& exportTemplate)
{
    ServerValue<std::int32_t> count = readNumber(exportTemplate, ExportTemplateNumber::FieldCount);
    if (count.failed() || count.value() <= 0) return count;
    window_.setCommandEnabled(QStringLiteral("mnuExportSaveTemplate"), true);
    window_.setButtonEnabled(toolbars::Export, QStringLiteral("SaveExportTemplate"), true);
    return count;
}

void ReportExport::templateStored(const ExportTemplateHandle& stored, bool recreated)
{
    ReportViewState& state = window_.state();
    takeLoadedValues(stored);
    state.ExportTemplateChanged = false;
    setModeComboEnabled(true);
    if (state.ExportTemplateIsNew || recreated) {
        state.ExportTemplateIsNew = false;
        assignNewTemplateToUser(stored);
    }
}

bool ReportExport::SaveTemplate()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    const auto current = attached();
    if (!current) {
        setModeComboEnabled(true);
        state.ExportTemplateChanged = false;
        state.ExportTemplateIsNew = false;
        return true;
    }
    const QString failure = QStringLiteral("UpdateExportTemplate Failure");
    if (!w.reportVersion()) {
        error(failure);
        return false;
    }
    // Update stores the template whole under its name: it is read again first, so that what
    // another user stored since this window read it is not undone; one another client deleted
    // comes back, and a new one replaces one another session saved under its name since, only
    // when the user says so.
    // Without the values as loaded the store would go as a new one's, over another user's.
    if (!loadedValuesKnown()) return false;
    std::optional<StoredValues> loaded;
    if (!state.ExportTemplateIsNew) loaded = state.ExportTemplateLoaded;
    const ExportTemplateSaving store = saveExportTemplate(
        w.reportVersion(), w.Server().get(), current, loaded,
        [&](const ui::MessageBoxRequest& box) { return w.ask(box.text, box.style, box.title); },
        failure);
    if (!store.saved) {
        if (store.box) {
            FailureParts box = *store.box;
            if (store.refused) {
                box.style = ui::vbOKOnly + ui::vbCritical;
                box.title = QStringLiteral("Error");
            }
            window_.reportFailure(box);
        }
        return false;
    }
    const ExportTemplateHandle stored = store.stored ? store.stored : current;
    takeLoadedValues(stored);
    if (stored != current) {
        // The window shows what was stored: the other user's fields with this window's
        // settings.
        w.QvLens1().setExportTemplate(stored);
        RefillExportFieldList();
    }
    // Stored whatever its name's read: the box then names no template rather than an empty
    // one.
    const QString storedName = pendingTemplateName();
    w.ask(storedName.isEmpty()
              ? QStringLiteral("Export Template Updated")
              : QStringLiteral("Export Template: ") + storedName + QStringLiteral(" Updated"),
          ui::vbOKOnly + ui::vbInformation);
    setModeComboEnabled(true);
    state.ExportTemplateChanged = false;
    // A template deleted elsewhere left every user's list with it: stored again, it joins its
    // owner's as a new one does.
    if (state.ExportTemplateIsNew || store.recreated) {
        state.ExportTemplateIsNew = false;
        assignNewTemplateToUser(stored);
    }
    return true;
}

// A user with assigned templates sees only those: a new template of theirs joins them.
void ReportExport::assignNewTemplateToUser(const ExportTemplateHandle& exportTemplate)
{
    const ServerValue<QString> name = readText(exportTemplate, ExportTemplateText::Name);
    if (name.failed()) {
        // Added under a name not read, another template would be offered in its place.
        error(QStringLiteral("The export template was stored but could not be read: it was not "
                             "added to your assigned templates."),
              name);
        return;
    }
    const QString& description = name.value();
    // The template is stored whatever happens here, but a user with assigned templates would
    // not be offered it: the box says so, and the addition is tried again while the user
    // asks for it.
    while (const auto failed =
               assignTemplateToUser(window_.reportVersion(), window_.Server().get(), description,
                                    QStringLiteral("Assign Templates to User Update Failure"))) {
        FailureParts notAdded =
            followedBy(failed->failure, notAssignedSentence(description, failed->answerLost));
        notAdded.style = ui::vbYesNo + ui::vbExclamation;
        notAdded.title = QStringLiteral("Error");
        // Over a connection that has gone (the version's, or the logon's the list is stored
        // over) no later try can succeed: the box says why, once, with OK alone.
        const CallRoute over = window_.route();
        const TryAgainBox question = tryAgainQuestion(
            std::move(notAdded), QStringLiteral("Add it again?"), {over.version, over.logon});
        const ui::MessageBoxRequest& box = question.request;
        if (!question.asks()) {
            window_.reportFailure(question.failure);
            return;
        }
        if (window_.ask(box.text, box.style, box.title) != ui::vbYes) return;
    }
}

void ReportExport::ResetTemplate()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    if (!saveChangesQuestion()) return;
    if (state.ExportTemplateIsNew) {
        EnterEntirePageMode();
        state.ExportTemplateChanged = state.ExportTemplateIsNew = false;
    } else if (state.ExportTemplateChanged) {
        w.QvLens1().setExportTemplate({});
        LoadSelectedExportTemplate();
        state.ExportTemplateChanged = false;
    } else {
        EnterEntirePageMode();
    }
    setModeComboEnabled(true);
}

void ReportExport::ExportData()
{
    frmReportView& w = window_;
    const ReportViewState& state = w.state();
    ViewerForExport viewer(w.QvLens1(), w.navigation());
    ExportRequest request;
    request.owner = &w;
    request.version = w.reportVersion();
    request.logon = w.Server();
    request.viewer = &viewer;
    for (const auto& [name, definition] : state.IndexDefs)
        request.indexes.emplace_back(name, definition);
    for (const clsIndexFilterInfo& filter : state.IndexFilters)
        request.filters.push_back({filter.FilterName, filter.IndexName, filter.IndexSearchColl});
    request.simpleSearch = state.IndexCriteria;
    request.indexMode = state.CurrentIndexMode;
    request.serverName = w.Server() ? w.Server()->Name() : QString();
    const bool hadTemplate = bool(attached());
    {
        // The dialog says what the export did before the page shown again says its note's
        // failure.
        const ReportNavigation::NoteCheckAfter noteAfter(w);
        const NestedWait wait(w);
        exportDialog()(request);
    }
    // The export lets the window's template go when it could not put back the options it
    // took for this export alone (it has said so): the pane then shows no template either, so
    // that neither Save nor Edit acts on one the window no longer has.
    if (hadTemplate && !attached()) {
        EnterEntirePageMode();
        w.state().ExportTemplateChanged = w.state().ExportTemplateIsNew = false;
    }
}

void ReportExport::MaintainUserList()
{
    frmReportView& w = window_;
    {
        const NestedWait wait(w);
        exportTemplateUserListDialog()(&w, w.Server(), w.reportVersion());
        if (wait.windowClosed()) return;
    }
    setTag(w.cbExportMode(), kRefresh);
}

void ReportExport::MaintainTemplates()
{
    frmReportView& w = window_;
    ReportViewState& state = w.state();
    ExportTemplateListResult result;
    {
        const NestedWait wait(w);
        result = exportTemplateListDialog()(&w, w.Server(), w.reportVersion());
        if (wait.windowClosed()) return;
    }
    if (result.listChanged) setTag(w.cbExportMode(), kRefresh);
    // The template the window has, stored from the list meanwhile and not changed here, is read
    // again: the field list, the frames and an export then follow what was stored. One with
    // changes of this window's is left to Save Template, which compares both.
    if (const auto current = attached(); current && !templatePending()) {
        const ServerValue<QString> name = readText(current, ExportTemplateText::Name);
        if (name.failed()) {
            // Whether it was stored meanwhile is not known: it is reported and kept as it is, and
            // the command goes no further.
            error(kTemplateUnread, name);
            return;
        }
        if (result.stored.contains(name.value())) {
            w.QvLens1().setExportTemplate({});
            LoadSelectedExportTemplate();
        }
    }
    if (result.templateSelected.isEmpty()) return;
    // The chosen template takes the place of the one before: unsaved changes are asked about
    // first, and once they are saved or given up the new one starts unchanged.
    const bool pending = templatePending();
    if (!saveChangesQuestion()) return;
    state.ExportTemplateChanged = state.ExportTemplateIsNew = false;
    setModeComboEnabled(true);
    // Read afresh, also when the changed template itself was chosen again.
    if (pending) window_.QvLens1().setExportTemplate({});
    SelectExportTemplateName(result.templateSelected);
    if (w.cbExportMode().currentText() == result.templateSelected) LoadSelectedExportTemplate();
}

QString ReportExport::pendingTemplateName() const
{
    const auto current = attached();
    if (!current) return QString();
    // A name not read is not given as "": the questions then name no template.
    const ServerValue<QString> name = readText(current, ExportTemplateText::Name);
    return name.answered() ? name.value() : QString();
}

bool ReportExport::templatePending() const
{
    const ReportViewState& state = window_.state();
    return state.ExportTemplateChanged || state.ExportTemplateIsNew;
}

} // namespace desk
