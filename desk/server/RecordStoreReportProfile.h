#pragma once
// A report profile's definition as the report window saves it: compared setting by setting, and
// each report identifier and index definition as a row of its own (ReportProfileValues), so
// that what another administrator stored meanwhile survives or the user is asked about the one
// setting, identifier or definition both changed. The window's profile object is stored, made
// to hold the merge: the identifiers and definitions it takes from the server's are copied in.
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"
#include "desk/server/ReportProfileValues.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

// The archive settings' rule, which every save checks: a profile that is not for report
// separation only names its archive group. The refusal's text, or nothing.
[[nodiscard]] std::optional<QString> archiveRuleBroken(const QString& separationOnly,
                                                       const QString& archiveGroup);

struct ReportProfileStore {
    // The logon's connection; none for a window whose server is not logged on, which has
    // nothing to read again and stores through its own profile object.
    qvlink::IClient* client;
    // The window's profile, with its changes.
    com::ComPtr<qvlink::IReportProfile> mine;
    // The server's profile as the last re-read handed it out; none when it holds none.
    com::ComPtr<qvlink::IReportProfile> onServer;
    // The object the write went through.
    com::ComPtr<qvlink::IReportProfile> stored;
};

struct ReportProfileTraits {
    using Record = StoredValues;
    using Key = QString; // the profile's name
    using Context = ReportProfileStore;
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return context.client; }
    static constexpr std::string_view kind = "report profile definition";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Merged, .ownLogon = true, .fields = true};

    // The name addresses the profile: it is no field of its own here. The identifiers and the
    // index definitions are rows after the fields, read and written by the kind. The server
    // keeps nothing that tells a profile made anew under the name: one whose description,
    // archive group, identifiers and index definitions are all other than loaded (no identifier
    // nor definition left as it was) is taken for another.
    using P = qvlink::IReportProfile;
    static constexpr RecordField<P> fields[] = {
        textField<P, &P::get_Description, &P::put_Description>(
            "Description", &widths::ProfileDescription, "frmReportArchive.edtDescription", true),
        textField<P, &P::get_ArchGroup, &P::put_ArchGroup>("Archive Group", nullptr, {}, true),
        textField<P, &P::get_RepSepOnly, &P::put_RepSepOnly>("Report Separation Only"),
        textField<P, &P::get_CurrentExt, &P::put_CurrentExt>("Current Extension"),
        textField<P, &P::get_AutoPurgeOption, &P::put_AutoPurgeOption>("Auto Purge Option"),
        textField<P, &P::get_AutoPurge, &P::put_AutoPurge>("Auto Purge"),
        textField<P, &P::get_ResourceID, &P::put_ResourceID>("Resource ID"),
        textField<P, &P::get_ReportType, &P::put_ReportType>("Report Type"),
        textField<P, &P::get_FontName, &P::put_FontName>("Font Name"),
        textField<P, &P::get_FormOverlay, &P::put_FormOverlay>(
            "Form Overlay", &widths::ProfileFormOverlay, "frmFormOverlay.edtFormOverlay"),
        textField<P, &P::get_DataValue, &P::put_DataValue>(profilefield::Criteria),
        numberField<P, &P::get_DateRow, &P::put_DateRow>("Date Row"),
        numberField<P, &P::get_DateColumn, &P::put_DateColumn>("Date Column"),
        numberField<P, &P::get_DateLength, &P::put_DateLength>("Date Length"),
        numberField<P, &P::get_TimeRow, &P::put_TimeRow>("Time Row"),
        numberField<P, &P::get_TimeColumn, &P::put_TimeColumn>("Time Column"),
        numberField<P, &P::get_TimeLength, &P::put_TimeLength>("Time Length"),
        numberField<P, &P::get_MaxVerToKeep, &P::put_MaxVerToKeep>("Versions to Keep"),
        numberField<P, &P::get_HeaderRows, &P::put_HeaderRows>("Header Rows"),
        numberField<P, &P::get_FooterRows, &P::put_FooterRows>("Footer Rows"),
        numberField<P, &P::get_MinVers, &P::put_MinVers>("Minimum Versions"),
        numberField<P, &P::get_MaxVers, &P::put_MaxVers>("Maximum Versions"),
        numberField<P, &P::get_CacheCount, &P::put_CacheCount>("Cache Count"),
        numberField<P, &P::get_MaxRptToKeep, &P::put_MaxRptToKeep>("Reports to Keep"),
        numberField<P, &P::get_AutoPurgeValue, &P::put_AutoPurgeValue>("Auto Purge Value"),
        numberField<P, &P::get_MaxToKeep, &P::put_MaxToKeep>("Maximum to Keep"),
        numberField<P, &P::get_CacheType, &P::put_CacheType>("Cache Type"),
        numberField<P, &P::get_FontSize, &P::put_FontSize>("Font Size"),
        numberField<P, &P::get_FontBold, &P::put_FontBold>("Font Bold"),
        numberField<P, &P::get_OverlayX, &P::put_OverlayX>("Overlay X"),
        numberField<P, &P::get_OverlayY, &P::put_OverlayY>("Overlay Y"),
        numberField<P, &P::get_OverlayWidth, &P::put_OverlayWidth>("Overlay Width"),
        numberField<P, &P::get_OverlayHeight, &P::put_OverlayHeight>("Overlay Height"),
    };

    [[nodiscard]] static QString what(const Key& name);
    // The lookup answers alike for a profile that is not there and one it could not read: the
    // server's list of profiles says which.
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record; }
    [[nodiscard]] static Record merged(const Record&, const StoredValues& values) { return values; }
    // The archive settings' rule.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& name);
    // Update of the window's profile made to hold the merge, or Add of it where the server
    // holds none.
    [[nodiscard]] static ServerResult write(Context& context, const Key& name,
                                            const Record& record);
};

} // namespace desk
