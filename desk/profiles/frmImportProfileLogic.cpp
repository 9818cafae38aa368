#include "desk/profiles/frmImportProfileLogic.h"

#include "desk/common/NumberBox.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/FailureBox.h"
#include "desk/server/LeadingNumber.h"
#include "desk/server/ProfileImportCalls.h"
#include "desk/server/ReportProfileNames.h"
#include "desk/server/clsServer.h"

#include <variant>

namespace desk {

namespace {

const QString kNone = QStringLiteral("None");

QString text(const StoredValues& values, const QString& key)
{
    const QString* value = valueOf(values, key);
    return value ? *value : QString();
}

constexpr std::int32_t kCritical = ui::vbOKOnly | ui::vbCritical;

} // namespace

CallRoute frmImportProfileLogic::route() const
{
    return server_ ? server_->ServerConnection() : nullptr;
}

DialogLoad frmImportProfileLogic::Load()
{
    if (!server_)
        return DialogLoad::close(
            failureBox(QStringLiteral("Server is Nothing"), CallRoute(), kCritical));
    // A server logged off since the command was given fails each step as a call would.
    const CallRoute connection = route();
    if (IsNew()) {
        auto made = createImportProfile(server_.get());
        profile_ = made.answered() ? made.value() : ImportProfileHandle();
        if (!profile_)
            return DialogLoad::close(
                failureBox(QStringLiteral("Error creating a new import profile definition."), made,
                           connection, kCritical));
        loaded_ = {};
        loaded_.fileName = QStringLiteral("*.*");
        loaded_.report = kNone;
        loaded_.enabled = true;
        loaded_.source = SourceOption::ASCII;
        loaded_.carriage = CarriageOption::PC;
        states_ = optionsForSource(SourceOption::ASCII);
        return DialogLoad::show();
    }
    auto got = fetchImportProfile(server_.get(), name_);
    profile_ = got.answered() ? got.value() : ImportProfileHandle();
    const QString failure = QStringLiteral("Error loading import profile definition.");
    if (!profile_) return DialogLoad::close(failureBox(failure, got, connection, kCritical));
    // A member that cannot be read is not shown as the profile's, nor stored back as read.
    const ServerValue<QString> name = readImportProfileText(profile_, ImportProfileText::ProfName);
    FieldsRead read = importProfileValues(profile_);
    if (name.failed() || !read.values) {
        profile_.reset();
        if (name.failed())
            return DialogLoad::close(failureBox(failure, name, connection, kCritical));
        return DialogLoad::close(
            failureRequest(failureOf(failure, read.failure, connection, kCritical)));
    }
    loadedValues_ = std::move(*read.values);
    const StoredValues& v = loadedValues_;
    loaded_ = {};
    loaded_.name = name.value();
    loaded_.fileName = text(v, importkeys::kFile);
    loaded_.report = text(v, importkeys::kReport);
    // Only "N" (either case) clears Enabled.
    loaded_.enabled = text(v, importkeys::kEnabled).compare(u"N", Qt::CaseInsensitive) != 0;
    const QString sourceText = text(v, importkeys::kSource);
    loaded_.source = sourceOfCode(sourceText);
    loaded_.carriage = carriageOfCode(text(v, importkeys::kCarriage));
    storedLength_ = text(v, importkeys::kLength).toInt();
    const double s = leadingNumber(sourceText);
    states_ = {.pcEnabled = s == 2,
               .ansiEnabled = s < 5,
               .machineEnabled = s == 1,
               .selected = loaded_.carriage,
               .lreclEnabled = s == 1};
    if (s == 1) loaded_.lrecl = QString::number(storedLength_);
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

std::optional<frmImportProfileLogic::FileList> frmImportProfileLogic::FileNames(const QString& text)
{
    if (text == lastMask_ || !route().logon || connectionLost_) return std::nullopt;
    const std::optional<QStringList> names = listImportFileNames(*server_, text);
    // A list that broke off would offer a part of the server's files as all of them: the
    // list stays as it was, the user hears why, and the next opening asks again, unless the
    // connection is lost, over which every list would fail the same.
    if (!names) {
        connectionLost_ = routeLost(route());
        return FileList{
            std::nullopt,
            failureBox(QStringLiteral("The import files matching %1 could not be listed from the "
                                      "server.")
                           .arg(text),
                       route(), ui::vbOKOnly | ui::vbExclamation)};
    }
    lastMask_ = text;
    return FileList{std::vector<QString>(names->begin(), names->end()), std::nullopt};
}

std::optional<frmImportProfileLogic::ReportList>
frmImportProfileLogic::ReportNames(const QString& selection)
{
    if (reportsFilled_ || connectionLost_) return std::nullopt;
    ReportList list;
    auto listed = listReportProfiles(server_.get());
    const bool read = listed.answered();
    const std::vector<QString> names = listed.take();
    // A list that could not be read keeps the stored report profile; so does an empty one
    // while the profile names a report, since nothing the user chose would replace it.
    if (!read || (names.empty() && !selection.isEmpty() && selection != kNone)) {
        connectionLost_ = !read && routeLost(route());
        if (!selection.isEmpty()) {
            list.entries.push_back(selection);
            list.selected = 0;
        }
        list.message = failureBox(QStringLiteral("The report profiles could not be read from the "
                                                 "server; the report profile stays as it is."),
                                  listed, route(), ui::vbOKOnly | ui::vbExclamation);
        return list;
    }
    reportsFilled_ = true;
    if (selection == kNone) {
        list.entries.push_back(kNone);
        list.selected = 0;
    }
    for (const QString& name : names) {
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
                                                          const Ask& ask)
{
    if (!profile_) return {.close = true};
    std::int32_t length = 0;
    if (edits.source) {
        // The box was shown holding the stored length only for EBCDIC data.
        const NumberBox shown = loaded_.lrecl.isEmpty() ? NumberBox() : NumberBox(storedLength_);
        const auto checked = recordLengthFor(*edits.source, shown, edits.lrecl);
        if (const auto* box = std::get_if<ui::MessageBoxRequest>(&checked))
            return {.box = *box, .focusLrecl = true};
        length = std::get<std::int32_t>(checked);
    }
    // InsertDB stores whatever it is given under the name, replacing a profile the server
    // holds or creating one it lost: a new name is checked as every "new" dialog checks
    // its name; a stored profile goes through the record store, so that what another client
    // stored since it loaded stays, and one that has gone since is asked about.
    const CallRoute connection = route();
    const QString failure = QStringLiteral("Error saving import profile definition.");
    if (!connection.logon) return {.box = failureBox(failure, CallRoute(), kCritical)};
    if (IsNew()) {
        // The exact lookup: "no such profile" only on the server's word.
        const Listing listing = importProfileListed(*server_, edits.name);
        if (listing == Listing::Listed)
            return {
                .box =
                    ui::MessageBoxRequest{
                        QStringLiteral("An Import Profile with the same name already exists.\r\n"
                                       "Please enter a unique Import Profile name"),
                        ui::vbOKOnly | ui::vbExclamation, QString()},
                .focusName = true};
        // A lookup that failed says nothing about the name: InsertDB would replace a
        // profile of that name another administrator stored.
        if (listing == Listing::Unknown)
            return {.box = ui::MessageBoxRequest{unaskedNameText(
                                                     connection.logon,
                                                     QStringLiteral("an Import Profile named ") +
                                                         edits.name),
                                                 ui::vbOKOnly | ui::vbExclamation, QString()},
                    .focusName = true};
    }
    using T = ImportProfileText;
    FirstFailure puts;
    const auto put = [&](ImportProfileText member, const QString& value) {
        puts.add(writeImportProfileText(profile_, member, value));
    };
    if (IsNew()) put(T::ProfName, edits.name);
    put(T::FileName, edits.fileName);
    // Nothing selected is no choice: the profile keeps the report it was loaded with.
    const QString report = edits.report.isEmpty() ? loaded_.report : edits.report;
    put(T::PcRptName, report == kNone ? QString() : report);
    // What the user left as shown goes back as loaded, in whatever form the server stored it
    // ("y" or blank for Enabled; a carriage control or record length another program gave a
    // source that sends none): rewritten in the dialog's own form it would count as this
    // dialog's change, over another administrator's.
    const auto asLoaded = [&](bool untouched, const QString& key, const QString& value) {
        return !IsNew() && untouched ? text(loadedValues_, key) : value;
    };
    put(T::AutoImp, asLoaded(edits.enabled == loaded_.enabled, importkeys::kEnabled,
                             edits.enabled ? QStringLiteral("Y") : QStringLiteral("N")));
    const bool sourceUntouched = edits.source == loaded_.source;
    // A code outside the dialog's options selects no option, and nothing is written for
    // its group.
    if (edits.carriage) {
        const CarriageOption sent =
            edits.source ? carriageSent(*edits.source, *edits.carriage) : *edits.carriage;
        put(T::CrrtCntl, asLoaded(sourceUntouched && edits.carriage == loaded_.carriage,
                                  importkeys::kCarriage, carriageCode(sent)));
    }
    if (edits.source) {
        put(T::SourceData,
            asLoaded(sourceUntouched, importkeys::kSource, sourceCode(*edits.source)));
        const bool lengthUntouched = !IsNew() && sourceUntouched && edits.lrecl == loaded_.lrecl;
        puts.add(writeImportProfileLength(profile_, lengthUntouched ? storedLength_ : length));
    }
    // An edit the object did not take would be stored as the object had it before.
    if (const ServerResult written = puts.take(); written.failed())
        return {.box = failureBox(failure, written, connection, kCritical)};
    // The edits are compared as the profile object holds them once written.
    FieldsRead edited = importProfileValues(profile_);
    if (!edited.values)
        return {.box = failureRequest(failureOf(failure, edited.failure, connection, kCritical))};
    std::optional<StoredValues> loaded;
    if (!IsNew()) loaded = loadedValues_;
    const ImportProfileStore stored =
        storeImportProfile(*server_, IsNew() ? edits.name : name_, std::move(loaded), profile_,
                           std::move(*edited.values), ask, failure);
    // A profile the server did not take is said so, and the edits stay for another try; the
    // store's box already reports the state of this dialog's logon.
    if (!stored.stored) return {.box = stored.box};
    return {.close = true};
}

} // namespace desk
