#pragma once
// An export template as the record store compares it: each of its settings by its name, and its
// fields, with their test fields, as the one value "Fields" (they go to the server with their
// template, so they are kept or replaced together). The report window's Save Template and the
// definition dialog's Save both store through it.
//
// The template's own lookup answers alike for a template the server does not hold and for one
// it could not read: only the profile's list of templates, read whole, says one is gone. One
// another client deleted is created again only when the user says so; one never stored, named
// while the name was free, replaces one another session stored under the name since only when
// the user says so (an administrator's Update would replace another user's template, and make
// it the administrator's). Nor is one of another owner than the template read: that one was
// deleted and another user saved theirs under its name, which a Save replaces only when the
// user says so. The owner is merged as a value of the template's: one owned by nobody since
// it was read (its maker's user was deleted) is the same template, and stays so.
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <optional>
#include <string_view>

namespace desk {

// The captions a template's values are compared and asked about by. The name (Description)
// and the profile address the template: they are no values a store changes.
namespace exportfield {
inline constexpr std::string_view Quote = "Quote";
inline constexpr std::string_view QuoteChar = "Quote Character";
// The fields, with their test fields, as one value.
inline constexpr std::string_view Fields = "Fields";
// Whose the template is, without the server's padding: another user's template saved
// under the name of one deleted since is another template.
inline constexpr std::string_view Owner = "Owner";
} // namespace exportfield

// Each with what its first read that failed said, for the box that reports it.
[[nodiscard]] FieldValue readExportFields(qvlink::IExportTemplate& exportTemplate);
[[nodiscard]] FieldValue readExportOwner(qvlink::IExportTemplate& exportTemplate);

struct ExportTemplateRecord {
    // The object that holds the record: the caller's edited template, or the server's copy.
    com::ComPtr<qvlink::IExportTemplate> object;
    StoredValues values;
    // The merge kept the server's fields over the edited ones: the settings then go onto the
    // server's copy, which holds those fields (its owner with them).
    bool serversFields = false;
};

struct ExportTemplateContext {
    qvlink::IReportVersion& version;
    // Left by the store: the server's copy as read again, and the object that was stored.
    com::ComPtr<qvlink::IExportTemplate> onServer{};
    com::ComPtr<qvlink::IExportTemplate> stored{};
    bool missing = false; // the server no longer holds a template of the name
    // The logon the version was opened under, where the window knows it: a refused store
    // then says when the server has ended the session.
    qvlink::IClient* logon = nullptr;
};

struct ExportTemplateTraits {
    using Record = ExportTemplateRecord;
    using Key = QString; // the template's name, its Description
    using Context = ExportTemplateContext;
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return context.logon; }
    static constexpr std::string_view kind = "export template";
    [[nodiscard]] static qvlink::IReportVersion* version(Context& context)
    {
        return &context.version;
    }
    static constexpr RecordHooks hooks{.recreatable = true,
                                       .newKeyCheck = true,
                                       .madeAnew = MadeAnew::Replaced,
                                       .ownLogon = true,
                                       .fields = true,
                                       .overVersion = true};

    // What it exports and where it tells it are what tell a template made anew by its own
    // owner under the name; whose it is tells one another user made (madeAnewQuestion).
    using T = qvlink::IExportTemplate;
    static constexpr RecordField<T> fields[] = {
        textField<T, &T::get_ExportMethod, &T::put_ExportMethod>("Export Method"),
        textField<T, &T::get_FlagStartApp, &T::put_FlagStartApp>("Start Application"),
        textField<T, &T::get_ApplName, &T::put_ApplName>("Application", nullptr, {}, true),
        textField<T, &T::get_FlagQuote, &T::put_FlagQuote>(exportfield::Quote),
        textField<T, &T::get_QuoteChar, &T::put_QuoteChar>(exportfield::QuoteChar,
                                                           &widths::QuoteChar, "edtQuoteChar"),
        textField<T, &T::get_SepChar, &T::put_SepChar>("Separator", &widths::SeparatorChar,
                                                       "edtSepChar"),
        textField<T, &T::get_TargetDataDir, &T::put_TargetDataDir>(
            "Target Directory", &widths::TargetDataDir, "edtTargetDataDir", true),
        textField<T, &T::get_TargetDataFile, &T::put_TargetDataFile>(
            "Target File", &widths::TargetDataFile, "edtTargetDataFile", true),
        textField<T, &T::get_FlagPassDataFile, &T::put_FlagPassDataFile>("Pass Data File"),
        textField<T, &T::get_FlagCollapseData, &T::put_FlagCollapseData>("Collapse Data"),
        numberField<T, &T::get_HeaderRows, &T::put_HeaderRows>("Header Rows"),
        numberField<T, &T::get_FooterRows, &T::put_FooterRows>("Footer Rows"),
        numberField<T, &T::get_ExportHeadings, &T::put_ExportHeadings>("Export Headings"),
        {exportfield::Fields, FieldMerge::WithObject, true, nullptr, {}, &readExportFields},
        {exportfield::Owner,
         FieldMerge::ValueByValue,
         false,
         nullptr,
         {},
         &readExportOwner,
         [](T& exportTemplate, const QString& owner) {
             return serverInvoke(exportTemplate, &T::put_Owner, toBstr(owner).get());
         }},
    };

    [[nodiscard]] static QString what(const Key& name);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& name);
    [[nodiscard]] static StoredValues values(const Record& record) { return record.values; }
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    // The definition dialog's rule on the settings a merge may join: a quote character when
    // fields are quoted.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // The profile's list of templates, read whole, as the definition dialog checks a name.
    [[nodiscard]] static NewNameCheck newKeyCheck(Context& context, const Key& name);
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& onServer, const Key& name);
    [[nodiscard]] static ServerResult write(Context& context, const Key& name,
                                            const Record& record);
};

struct ExportTemplateStore {
    StoreAnswer answer;
    // What the server holds now, once stored: the edited object, or the server's copy when
    // it holds the fields kept (the caller then works with that one).
    com::ComPtr<qvlink::IExportTemplate> stored{};
    // The store created again a template another client had deleted.
    bool recreated = false;
};

// Stores the edited template under its name. `loaded`: its values as the caller read them from
// the server; nothing for a template never stored. `failure` is the caller's text for a store
// the server refused. `logon`: the one the version was opened under, where the caller has it.
[[nodiscard]] ExportTemplateStore
storeExportTemplate(qvlink::IReportVersion& version, qvlink::IClient* logon,
                    const com::ComPtr<qvlink::IExportTemplate>& edited,
                    const std::optional<StoredValues>& loaded, const Ask& ask,
                    const QString& failure);

} // namespace desk
