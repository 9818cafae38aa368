#include "desk/server/RecordStoreImportProfile.h"

#include "desk/server/AutomationText.h"
#include "desk/server/DeletedElsewhere.h"
#include "desk/server/MadeAnewEvidence.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ImportOptions.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

using ImportProfile = qvlink::IImportProfile;
using ImportTextGet = win::HRESULT (ImportProfile::*)(com::BSTR*);
using ImportTextPut = win::HRESULT (ImportProfile::*)(com::BSTR);
using ImportNumberGet = win::HRESULT (ImportProfile::*)(std::int32_t*);
using ImportNumberPut = win::HRESULT (ImportProfile::*)(std::int32_t);

struct ImportTextMember {
    const QString& key;
    ImportTextGet get;
    ImportTextPut put;
};
struct ImportNumberMember {
    QString key;
    ImportNumberGet get;
    ImportNumberPut put;
};

// Every member InsertDB stores but the name, the key. The file's date, time and size and the
// block length are not shown by the dialog, which never changes them: weighed with the
// others, what the server holds of them now is what goes back.
const ImportTextMember kImportTexts[] = {
    {importkeys::kFile, &ImportProfile::get_FileName, &ImportProfile::put_FileName},
    {importkeys::kReport, &ImportProfile::get_PcRptName, &ImportProfile::put_PcRptName},
    {importkeys::kEnabled, &ImportProfile::get_AutoImp, &ImportProfile::put_AutoImp},
    {importkeys::kSource, &ImportProfile::get_SourceData, &ImportProfile::put_SourceData},
    {importkeys::kCarriage, &ImportProfile::get_CrrtCntl, &ImportProfile::put_CrrtCntl},
};
const ImportNumberMember kImportNumbers[] = {
    {importkeys::kLength, &ImportProfile::get_LRecl, &ImportProfile::put_LRecl},
    {QStringLiteral("File Date"), &ImportProfile::get_FileDate, &ImportProfile::put_FileDate},
    {QStringLiteral("File Time"), &ImportProfile::get_FileTime, &ImportProfile::put_FileTime},
    {QStringLiteral("File Size"), &ImportProfile::get_FileSize, &ImportProfile::put_FileSize},
    {QStringLiteral("Block Length"), &ImportProfile::get_BlockLength,
     &ImportProfile::put_BlockLength},
};

} // namespace

ImportProfileValues importProfileValues(const ImportProfileHandle& handle)
{
    ImportProfile& profile = *objectIn(handle);
    StoredValues values;
    for (const ImportTextMember& member : kImportTexts) {
        const ServerValue<QString> read = serverRead(profile, member.get);
        if (read.failed()) return {std::nullopt, read.description()};
        values.push_back({member.key, read.value()});
    }
    for (const ImportNumberMember& member : kImportNumbers) {
        const ServerValue<std::int32_t> read = serverRead(profile, member.get);
        if (read.failed()) return {std::nullopt, read.description()};
        values.push_back({member.key, QString::number(read.value())});
    }
    return {std::move(values), QString()};
}

QString ImportProfileTraits::what(const Key& name)
{
    return QStringLiteral("The import profile ") + name;
}

Held<ImportProfileRecord> ImportProfileTraits::read(Context& client, const Key& name)
{
    com::Variant found;
    const ServerResult fetched =
        serverCall(client, &qvlink::IClient::GetImportProfile, toBstr(name).get(), &found);
    const auto profile = answeredObject<ImportProfile>(fetched, found);
    if (!profile) {
        // Gone only on the server's word, which the fetch itself gives: asking again could
        // only fail where it answered. A profile it lists that could not be fetched is no
        // answer.
        const Listing listing = importProfileListing(fetched);
        return {listing == Listing::Missing ? Listing::Missing : Listing::Unknown, std::nullopt,
                listing == Listing::Missing ? QString() : fetched.description()};
    }
    const ImportProfileHandle held = handleOf(profile);
    ImportProfileValues read = importProfileValues(held);
    if (!read.values) return {Listing::Unknown, std::nullopt, read.failure};
    return {Listing::Listed, Record{held, std::move(*read.values)}, QString()};
}

std::optional<QString> ImportProfileTraits::rules(const Record& record)
{
    const auto text = [&](const QString& key) {
        const QString* value = valueOf(record.values, key);
        return value ? *value : QString();
    };
    return importOptionsRule(text(importkeys::kSource), text(importkeys::kCarriage),
                             text(importkeys::kLength).toInt());
}

ServerResult ImportProfileTraits::write(Context&, const Key&, const Record& record)
{
    if (!record.profile) return ServerResult(win::E_POINTER);
    ImportProfile& profile = *objectIn(record.profile);
    FirstFailure puts;
    for (const ImportTextMember& member : kImportTexts)
        if (const QString* value = valueOf(record.values, member.key))
            puts.add(serverInvoke(profile, member.put, toBstr(*value).get()));
    for (const ImportNumberMember& member : kImportNumbers)
        if (const QString* value = valueOf(record.values, member.key))
            puts.add(serverInvoke(profile, member.put, value->toInt()));
    // A value the object did not take would be stored as it held it before: nothing is sent.
    ServerResult written = puts.take();
    if (written.failed()) return written;
    return recordWrite(profile, &ImportProfile::InsertDB);
}

std::optional<ui::MessageBoxRequest>
ImportProfileTraits::madeAnewQuestion(const Record& loaded, const Record& held, const Key& name)
{
    return madeAnewByParts(
        what(name),
        {valuePart(QStringLiteral("report"), loaded.values, held.values, importkeys::kReport),
         valuePart(QStringLiteral("file name"), loaded.values, held.values, importkeys::kFile)},
        hooks.madeAnew);
}

} // namespace desk
