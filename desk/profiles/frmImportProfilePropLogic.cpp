/*
 * Reads one import profile through the server connection and turns its stored codes into display
 * texts. Load gathers the members it needs first, remembering the first read that did not answer,
 * and replaces the texts only if none failed. After a failed load, Shown therefore still gives the
 * texts of the last complete one.
 */
#include "desk/profiles/frmImportProfilePropLogic.h"

#include "desk/server/FailureBox.h"
#include "desk/server/clsServer.h"
#include "desk/server/LeadingNumber.h"
#include "desk/server/ProfileImportCalls.h"

#include <optional>

namespace desk {

namespace {

// The name of a code, or the code itself for one the dialogs never write.
QString nameOf(const QString& code, std::initializer_list<std::pair<int, const char*>> names)
{
    // Codes are compared as numbers: "2" against a list with {2, "ASCII"} gives "ASCII", while an
    // unlisted "9" comes back as "9".
    const double value = leadingNumber(code);
    for (const auto& [number, name] : names)
        if (value == number) return QString::fromLatin1(name);
    return code;
}

} // namespace

DialogLoad frmImportProfilePropLogic::Load()
{
    // Properties shown in part would pass for the profile's own: any read that does not
    // answer closes the dialog with the failure box.
    const auto client = server_ ? server_->ServerConnection() : nullptr;
    const auto failure = [client](const ServerResult* result = nullptr) {
        return DialogLoad::close(ui::MessageBoxRequest{
            failureText(QStringLiteral("Get Import Profile Definition Failure"), result, client),
            ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")});
    };
    if (!client) return failure();
    auto fetched = fetchImportProfile(server_.get(), name_);
    // The empty handle stands in for a fetch that was not answered, so that case and an answer
    // without a profile end in the same box.
    const ImportProfileHandle profile = fetched.answered() ? fetched.take() : ImportProfileHandle();
    if (!profile) return failure();
    std::optional<ServerResult> unread;
    const auto text = [&](ImportProfileText member) {
        auto read = readImportProfileText(profile, member);
        if (read.answered()) return read.take();
        // Later failures are dropped, so the box reports the earliest one. The empty string
        // returned below is never shown, because Load leaves before filling the texts.
        if (!unread) unread.emplace(std::move(read));
        return QString();
    };
    const QString source = text(ImportProfileText::SourceData);
    const double s = leadingNumber(source);
    std::int32_t length = 0;
    if (auto read = readImportProfileLength(profile); read.answered())
        length = read.value();
    else if (!unread)
        unread.emplace(std::move(read));
    const QString report = text(ImportProfileText::PcRptName);
    const QString autoImport = text(ImportProfileText::AutoImp);
    const QString fileName = text(ImportProfileText::FileName);
    // Sources from 5 up show "N/A" here, so the member is not read for them and cannot make the
    // load fail.
    const QString carriage = s >= 5 ? QString() : text(ImportProfileText::CrrtCntl);
    if (unread) return failure(&*unread);
    texts_ = {};
    texts_.name = name_;
    texts_.server = server_->Name();
    texts_.fileName = fileName;
    texts_.reportProfile = report.isEmpty() ? QStringLiteral("None") : report;
    texts_.sourceData =
        nameOf(source, {{2, "ASCII"}, {1, "EBCDIC"}, {5, "PDF Digital"}, {6, "PDF Scanned"}});
    texts_.carriageControl =
        s >= 5 ? QStringLiteral("N/A") : nameOf(carriage, {{1, "PC"}, {3, "ANSI"}, {2, "Machine"}});
    if (autoImport.compare(u"N", Qt::CaseInsensitive) == 0)
        texts_.enabled = QStringLiteral("No");
    else if (autoImport.compare(u"Y", Qt::CaseInsensitive) == 0)
        texts_.enabled = QStringLiteral("Yes");
    else
        texts_.enabled = autoImport;
    // Only source 1 shows the length: 133 gives "133" there and "N/A" for source 2. The length is
    // read for every source, though, so a failure to read it closes the dialog for the others too.
    texts_.lrecl = s == 1 ? QString::number(length) : QStringLiteral("N/A");
    return DialogLoad::show();
}

} // namespace desk
