#include "desk/profiles/frmImportProfileLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/profiles/LeadingNumber.h"
#include "desk/profiles/ReportProfileNames.h"
#include "platform/com/Variant.h"

#include <variant>

namespace desk {

namespace {

const QString kNone = QStringLiteral("None");

QString textMember(qvlink::IImportProfile& profile,
                   win::HRESULT (qvlink::IImportProfile::*get)(com::BSTR*))
{
    com::Bstr value;
    return win::SUCCEEDED((profile.*get)(value.out())) ? fromBstr(value) : QString();
}

const QString kFileKey = QStringLiteral("File Name");
const QString kReportKey = QStringLiteral("Report Name");
const QString kEnabledKey = QStringLiteral("Enabled");
const QString kSourceKey = QStringLiteral("Source Data");
const QString kCarriageKey = QStringLiteral("Carriage Control");
const QString kLengthKey = QStringLiteral("LRECL");

// The values InsertDB stores, as the profile holds them, by the captions of their controls.
StoredValues storedValuesOf(qvlink::IImportProfile& p)
{
    std::int32_t length = 0;
    if (win::FAILED(p.get_LRecl(&length))) length = 0;
    return {{kFileKey, textMember(p, &qvlink::IImportProfile::get_FileName)},
            {kReportKey, textMember(p, &qvlink::IImportProfile::get_PcRptName)},
            {kEnabledKey, textMember(p, &qvlink::IImportProfile::get_AutoImp)},
            {kSourceKey, textMember(p, &qvlink::IImportProfile::get_SourceData)},
            {kCarriageKey, textMember(p, &qvlink::IImportProfile::get_CrrtCntl)},
            {kLengthKey, QString::number(length)}};
}

void writeStoredValues(qvlink::IImportProfile& p, const StoredValues& values)
{
    const auto text = [&](const QString& key,
                          win::HRESULT (qvlink::IImportProfile::*put)(com::BSTR)) {
        if (const QString* value = valueOf(values, key)) (void)(p.*put)(toBstr(*value).get());
    };
    text(kFileKey, &qvlink::IImportProfile::put_FileName);
    text(kReportKey, &qvlink::IImportProfile::put_PcRptName);
    text(kEnabledKey, &qvlink::IImportProfile::put_AutoImp);
    text(kSourceKey, &qvlink::IImportProfile::put_SourceData);
    text(kCarriageKey, &qvlink::IImportProfile::put_CrrtCntl);
    if (const QString* length = valueOf(values, kLengthKey)) (void)p.put_LRecl(length->toInt());
}

} // namespace

ui::MessageBoxRequest criticalBox(const QString& text)
{
    return {text, ui::vbOKOnly | ui::vbCritical, QString()};
}

qvlink::IClient* frmImportProfileLogic::client() const
{
    return server_ ? server_->ServerConnection() : nullptr;
}

DialogLoad frmImportProfileLogic::Load()
{
    if (!server_) return DialogLoad::close(criticalBox(QStringLiteral("Server is Nothing")));
    // A server logged off since the command was given fails each step as a call would.
    qvlink::IClient* const connection = client();
    com::Variant object;
    std::int32_t istat = -1;
    if (IsNew()) {
        if (!connection || win::FAILED(connection->CreateImportProfile(&object, &istat)))
            istat = -1;
        profile_ = istat < 0 ? nullptr : objectOf<qvlink::IImportProfile>(object);
        if (!profile_)
            return DialogLoad::close(
                criticalBox(QStringLiteral("Error creating a new import profile definition.")));
        loaded_ = {};
        loaded_.fileName = QStringLiteral("*.*");
        loaded_.report = kNone;
        loaded_.enabled = true;
        loaded_.source = SourceOption::ASCII;
        loaded_.carriage = CarriageOption::PC;
        states_ = optionsForSource(SourceOption::ASCII);
        return DialogLoad::show();
    }
    if (!connection ||
        win::FAILED(connection->GetImportProfile(toBstr(name_).get(), &object, &istat)))
        istat = -1;
    profile_ = istat < 0 ? nullptr : objectOf<qvlink::IImportProfile>(object);
    if (!profile_)
        return DialogLoad::close(
            criticalBox(QStringLiteral("Error loading import profile definition.")));
    qvlink::IImportProfile& p = *profile_;
    loaded_ = {};
    loaded_.name = textMember(p, &qvlink::IImportProfile::get_ProfName);
    loaded_.fileName = textMember(p, &qvlink::IImportProfile::get_FileName);
    loaded_.report = textMember(p, &qvlink::IImportProfile::get_PcRptName);
    // Only "N" (either case) clears Enabled.
    loaded_.enabled =
        textMember(p, &qvlink::IImportProfile::get_AutoImp).compare(u"N", Qt::CaseInsensitive) != 0;
    const QString sourceText = textMember(p, &qvlink::IImportProfile::get_SourceData);
    loaded_.source = sourceOfCode(sourceText);
    loaded_.carriage = carriageOfCode(textMember(p, &qvlink::IImportProfile::get_CrrtCntl));
    if (win::FAILED(p.get_LRecl(&storedLength_))) storedLength_ = 0;
    const double s = leadingNumber(sourceText);
    states_ = {.pcEnabled = s == 2,
               .ansiEnabled = s < 5,
               .machineEnabled = s == 1,
               .selected = loaded_.carriage,
               .lreclEnabled = s == 1};
    if (s == 1) loaded_.lrecl = QString::number(storedLength_);
    loadedValues_ = storedValuesOf(p);
    return DialogLoad::show();
}

QString frmImportProfileLogic::OkCaption() const
{
    return IsNew() ? QStringLiteral("Add") : QStringLiteral("Update");
}

bool frmImportProfileLogic::OkEnabled(const QString& name, const QString& fileName) const
{
    return !fileName.isEmpty() && (!IsNew() || !name.isEmpty());
}

bool frmImportProfileLogic::LreclTakesFocus() const
{
    return storedLength_ == 0;
}

std::optional<std::vector<QString>> frmImportProfileLogic::FileNames(const QString& text)
{
    if (text == lastMask_ || !client()) return std::nullopt;
    lastMask_ = text;
    std::vector<QString> names;
    com::Variant name;
    std::int32_t istat = -1;
    if (win::FAILED(client()->GetFirstImportFileName(toBstr(text).get(), &name, &istat)))
        istat = -1;
    while (istat >= 0) {
        names.push_back(textOf(name));
        name.clear();
        if (win::FAILED(client()->GetNextImportFileName(&name, &istat))) istat = -1;
    }
    return names;
}

std::optional<frmImportProfileLogic::ReportList>
frmImportProfileLogic::ReportNames(const QString& selection)
{
    if (reportsFilled_) return std::nullopt;
    ReportList list;
    const ReportProfileNames listed = listReportProfiles(client());
    // A list that could not be read keeps the stored report profile; so does an empty one
    // while the profile names a report, since nothing the user chose would replace it.
    if (listed.failed || !client() ||
        (listed.names.empty() && !selection.isEmpty() && selection != kNone)) {
        if (!selection.isEmpty()) {
            list.entries.push_back(selection);
            list.selected = 0;
        }
        list.message = ui::MessageBoxRequest{
            QStringLiteral("The report profiles could not be read from the server; the report "
                           "profile stays as it is."),
            ui::vbOKOnly | ui::vbExclamation, QString()};
        return list;
    }
    reportsFilled_ = true;
    if (selection == kNone) {
        list.entries.push_back(kNone);
        list.selected = 0;
    }
    for (const QString& name : listed.names) {
        if (name == selection) list.selected = int(list.entries.size());
        list.entries.push_back(name);
    }
    if (list.selected < 0 && !selection.isEmpty()) {
        list.entries.insert(list.entries.begin(), selection);
        list.selected = 0;
    }
    return list;
}

frmImportProfileLogic::OkAnswer frmImportProfileLogic::OK(const ImportProfileEdits& edits,
                                                          const Ask& ask, bool recreateAgreed)
{
    if (!profile_) return {.close = true};
    std::int32_t length = 0;
    if (edits.source) {
        const auto checked = recordLengthFor(*edits.source, edits.lrecl);
        if (const auto* box = std::get_if<ui::MessageBoxRequest>(&checked))
            return {.box = *box, .focusLrecl = true};
        length = std::get<std::int32_t>(checked);
    }
    // InsertDB stores whatever it is given under the name, replacing a profile the server
    // holds or creating one it lost: a new name is checked as every "new" dialog checks
    // its name; a stored profile is read again, so that what another client stored since it
    // loaded stays, and one that has gone since is asked about.
    qvlink::IClient* connection = client();
    com::ComPtr<qvlink::IImportProfile> held;
    if (connection && !IsNew() && !recreateAgreed) {
        com::Variant object;
        std::int32_t found = -1;
        if (!win::FAILED(connection->GetImportProfile(toBstr(name_).get(), &object, &found)) &&
            found == 0)
            held = objectOf<qvlink::IImportProfile>(object);
    }
    if (connection && !held && (IsNew() || !recreateAgreed)) {
        // The exact lookup: "no such profile" only on the server's word.
        const Listing listing = importProfileListing(*connection, IsNew() ? edits.name : name_);
        if (IsNew() && listing == Listing::Listed)
            return {
                .box =
                    ui::MessageBoxRequest{
                        QStringLiteral("An Import Profile with the same name already exists.\r\n"
                                       "Please enter a unique Import Profile name"),
                        ui::vbOKOnly | ui::vbExclamation, QString()},
                .focusName = true};
        // A lookup that failed (a fetch refused, a list that broke off) says nothing about
        // the name: InsertDB would replace a profile of that name another administrator
        // stored.
        if (IsNew() && listing == Listing::Unknown)
            return {.box =
                        ui::MessageBoxRequest{
                            unaskedNameText(connection, QStringLiteral("an Import Profile named ") +
                                                            edits.name),
                            ui::vbOKOnly | ui::vbExclamation, QString()},
                    .focusName = true};
        if (!IsNew()) {
            const QString what = QStringLiteral("The import profile ") + name_;
            if (auto question = recreateQuestion(listing, what))
                return {.recreate = std::move(question)};
            return {.box = rereadFailure(what)};
        }
    }
    qvlink::IImportProfile& p = *profile_;
    if (IsNew()) (void)p.put_ProfName(toBstr(edits.name).get());
    (void)p.put_FileName(toBstr(edits.fileName).get());
    // Nothing selected is no choice: the profile keeps the report it was loaded with.
    const QString report = edits.report.isEmpty() ? loaded_.report : edits.report;
    (void)p.put_PcRptName(toBstr(report == kNone ? QString() : report).get());
    (void)p.put_AutoImp(toBstr(edits.enabled ? QStringLiteral("Y") : QStringLiteral("N")).get());
    // A code outside the dialog's options selects no option, and nothing is written for
    // its group.
    if (edits.carriage) {
        const CarriageOption sent =
            edits.source ? carriageSent(*edits.source, *edits.carriage) : *edits.carriage;
        (void)p.put_CrrtCntl(toBstr(carriageCode(sent)).get());
    }
    if (edits.source) {
        (void)p.put_SourceData(toBstr(sourceCode(*edits.source)).get());
        (void)p.put_LRecl(length);
    }
    // The edits are weighed as the profile object holds them once written.
    qvlink::IImportProfile* stored = &p;
    if (held) {
        const auto values = valuesToStore(loadedValues_, storedValuesOf(p), storedValuesOf(*held),
                                          QStringLiteral("The import profile ") + name_, ask);
        if (!values) return {};
        writeStoredValues(*held, *values);
        stored = held.get();
    }
    std::int32_t istat = 1;
    if (win::FAILED(stored->InsertDB(&istat))) istat = 1;
    // A profile the server did not take is said so, and the edits stay for another try.
    if (istat != 0)
        return {.box =
                    ui::MessageBoxRequest{QStringLiteral("Error saving import profile definition."),
                                          ui::vbOKOnly | ui::vbCritical, QString()}};
    return {.close = true};
}

} // namespace desk
