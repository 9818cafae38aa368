#pragma once
// An import profile as the record store compares it: each member InsertDB stores, by the
// caption the dialog shows it under, so that what another administrator stored since the
// dialog read the profile survives or is asked about, and a merge the dialog's options
// could not have made (a record length for ASCII data, a carriage control the source does
// not send) is not stored.
#include "desk/server/Handles.h"
#include "desk/server/ProfileImportCalls.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

// The profile as the dialog edited it (the object it writes through: the stored one it
// loaded, or the new one with its name) and its values.
struct ImportProfileRecord {
    ImportProfileHandle profile;
    StoredValues values;
};

struct ImportProfileTraits {
    using Record = ImportProfileRecord;
    using Key = QString; // the profile's name
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "import profile";
    // The dialog creates a profile another client deleted again when the user agrees.
    static constexpr RecordHooks hooks{
        .recreatable = true, .madeAnew = MadeAnew::Merged, .fields = true};

    // Every member InsertDB stores but the name, the key. The file's date, time and size and
    // the block length are not shown by the dialog, which never changes them: compared with the
    // others, what the server holds of them now is what goes back. The server keeps nothing
    // that tells a profile made anew under the name: one whose report and file name are both
    // other than loaded is taken for another.
    using P = qvlink::IImportProfile;
    static constexpr RecordField<P> fields[] = {
        textField<P, &P::get_FileName, &P::put_FileName>(importfield::File, nullptr, {}, true),
        namedAs(textField<P, &P::get_PcRptName, &P::put_PcRptName>(importfield::Report, nullptr, {},
                                                                   true),
                "report"),
        textField<P, &P::get_AutoImp, &P::put_AutoImp>(importfield::Enabled),
        textField<P, &P::get_SourceData, &P::put_SourceData>(importfield::Source),
        textField<P, &P::get_CrrtCntl, &P::put_CrrtCntl>(importfield::Carriage),
        numberField<P, &P::get_LRecl, &P::put_LRecl>(importfield::Length),
        numberField<P, &P::get_FileDate, &P::put_FileDate>("File Date"),
        numberField<P, &P::get_FileTime, &P::put_FileTime>("File Time"),
        numberField<P, &P::get_FileSize, &P::put_FileSize>("File Size"),
        numberField<P, &P::get_BlockLength, &P::put_BlockLength>("Block Length"),
    };

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static ServerRecord<Record> read(Context& client, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record.values; }
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values)
    {
        return {edited.profile, values};
    }
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& name)
    {
        return identityQuestion(what(name),
                                identityItemsOf<P>(fields, loaded.values, onServer.values), false);
    }
    // The values written into the edited object, which InsertDB then stores whole.
    [[nodiscard]] static ServerResult write(Context& client, const Key& name, const Record& record);
};

} // namespace desk
