#include "desk/profiles/frmServerImportLogic.h"

#include "desk/common/NumberBox.h"
#include "desk/common/StoredText.h"
#include "desk/profiles/FileNamePattern.h"
#include "desk/server/FailureBox.h"
#include "desk/server/LeadingNumber.h"
#include "desk/server/ProfileFileImport.h"
#include "desk/server/ReportProfileNames.h"
#include "desk/server/clsServer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <variant>

namespace desk {

namespace {

const QString kNone = QStringLiteral("None");
const QString kTitle = QStringLiteral("Import File");

ui::MessageBoxRequest importBox(const QString& text)
{
    return {text, ui::vbOKOnly | ui::vbExclamation, kTitle};
}

// Whether the server can take the file's name, which travels alone in its code page: a
// backslash, an ordinary character of a name here, would be a folder separator there.
bool nameCarried(const QString& name)
{
    // A control character (a line break) would split the server's record of the name.
    return storable(name) && !name.contains(u'\\') &&
           std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// Why the library refused to open a file before sending it; empty for another answer.
QString notOpenedReason(std::int32_t istat)
{
    switch (istat) {
    case importstatus::kOthersLink:
        return QStringLiteral("a link that another user made, which is not followed");
    case importstatus::kNotOrdinary: return QStringLiteral("not an ordinary file");
    case importstatus::kTooLarge:
        return QStringLiteral("larger than 4 GB, the most one import can carry");
    case importstatus::kUnreadable: return QStringLiteral("it could not be opened for reading");
    default: return {};
    }
}

} // namespace

DialogLoad frmServerImportLogic::Load()
{
    if (!server_ || !server_->LoggedOn()) return DialogLoad::close();
    defaultDirectory_ = QDir::homePath();
    serverName_ = server_->Name();
    reports_.clear();
    reportSelected_ = -1;
    if (server_->AuthorityLevel() == 1) {
        reports_.push_back(kNone);
        reportSelected_ = 0;
    }
    // A list short of a report would hide where its files can go: the dialog says so and
    // closes.
    const auto listed = listReportProfiles(server_.get());
    if (listed.failed())
        return DialogLoad::close(
            failureBox(QStringLiteral("The report profiles of server %1 could not be listed.")
                           .arg(serverName_),
                       listed, server_->ServerConnection(), ui::vbOKOnly | ui::vbCritical));
    for (const QString& name : listed.value())
        reports_.push_back(name);
    return DialogLoad::show();
}

void frmServerImportLogic::FileBrowsed(const QString& path)
{
    defaultDirectory_ = QFileInfo(path).absolutePath();
}

bool frmServerImportLogic::ImportNowEnabled(const QString& fileText)
{
    return !fileText.trimmed().isEmpty();
}

QString frmServerImportLogic::SizeText(std::int64_t bytes)
{
    if (bytes <= 1024) return QString::number(bytes);
    return QString::number(static_cast<std::int64_t>(roundHalfEven(double(bytes) / 1024.0))) + u'K';
}

frmServerImportLogic::Upload
frmServerImportLogic::upload(const QString& path, const QString& carriage, const QString& source,
                             std::int32_t length, const QString& report, RunEnd& end,
                             QString& notOpened) const
{
    const auto client = server_ ? server_->ServerConnection() : nullptr;
    if (!client || !end.goesOn()) return Upload::Failed;
    // An import hands the server a file: a store that compares no record loaded before.
    const ServerResult sent = importFile(server_.get(), path, carriage, source, length, report);
    end = {storeNoteOf(sent)};
    if (sent.sentUnanswered()) return Upload::Unanswered;
    switch (sent.outcome()) {
    case ServerOutcome::Answered: return Upload::Submitted;
    case ServerOutcome::ServerSaidNo:
        if (sent.istat() == importstatus::kChanged) return Upload::Changed;
        if (sent.istat() == importstatus::kChangedWhenSent) return Upload::ChangedWhenSent;
        notOpened = notOpenedReason(sent.istat());
        if (!notOpened.isEmpty()) return Upload::NotOpened;
        break;
    case ServerOutcome::NotReceived:
    case ServerOutcome::NotFoundOrRefused: break;
    }
    // The library answers a file it cannot read as it answers a refusal: only the file itself
    // tells "not there" from "not taken".
    const QFileInfo file(path);
    return file.isFile() && file.isReadable() ? Upload::Failed : Upload::Absent;
}

std::optional<ui::MessageBoxRequest> frmServerImportLogic::ImportNow(const ImportChoice& choice,
                                                                     const QString& fileText,
                                                                     const ImportRunView& view)
{
    const auto checked = recordLengthFor(choice.source, NumberBox(), choice.lrecl);
    if (const auto* box = std::get_if<ui::MessageBoxRequest>(&checked)) return *box;
    const std::int32_t length = std::get<std::int32_t>(checked);
    const QString carriage = carriageCode(carriageSent(choice.source, choice.carriage));
    const QString source = sourceCode(choice.source);
    const QString report = choice.report == kNone ? QString() : choice.report;

    QString pattern = fileText.trimmed();
    const qsizetype slash = pattern.lastIndexOf(u'/');
    QString directory;
    if (slash < 0) {
        directory = defaultDirectory_ + u'/';
        pattern = directory + pattern;
    } else {
        directory = pattern.left(slash + 1);
    }
    const QString namePattern = pattern.mid(directory.size());
    QFileInfoList files;
    for (const QFileInfo& file : QDir(directory).entryInfoList(QDir::Files, QDir::Name))
        // A blank name matches every file of the directory.
        if (namePattern.isEmpty() || matchesFileNamePattern(namePattern, file.fileName()))
            files << file;

    QStringList unsendable;
    // Once the server has ended the logon, no file is sent, and one box says why.
    RunEnd end;
    // Files another program was still writing are not imported cut short: the user hears
    // which, to import them again once they are complete.
    QStringList changed;
    // Files the server imported as they were when they were sent, which have changed since.
    QStringList changedWhenSent;
    // Files refused before they were sent, each with why.
    QStringList notOpened;
    QString why;
    const auto noteChanged = [&](Upload sent, const QString& name) {
        if (sent == Upload::Changed) changed << name;
        if (sent == Upload::ChangedWhenSent) changedWhenSent << name;
        if (sent == Upload::NotOpened) notOpened << name + QStringLiteral(": ") + why;
    };
    // The file whose answer never came: it may have been imported, and nothing was sent after.
    // Its row (the index file of scanned PDFs has none) says Error with the rest.
    QString unanswered;
    bool unansweredRow = false;
    // Rows marked Error other than that file's.
    int failedRows = 0;
    if (choice.source == SourceOption::PdfScanned) {
        // The index file goes first: named for the first file's first eight characters,
        // else the directory's export.txt. These uploads get no row. An index file whose
        // name the server cannot take is named with the other such files, and no other
        // index goes in its place: export.txt may index other PDFs altogether.
        const QString first = files.isEmpty() ? QString() : files.first().fileName();
        const QString own = first.left(8) + QStringLiteral(".txt");
        // Likewise an index file that changed while it was sent is named with the other
        // files that changed.
        const QString fallback = QStringLiteral("export.txt");
        // Only an index file that is not there gives way to export.txt: one the server did
        // not take was found, and export.txt would index the PDFs in its place.
        const bool carried = nameCarried(own);
        Upload index = Upload::Absent;
        QString indexFile = own;
        if (!carried)
            unsendable << own;
        else if ((index = upload(directory + own, carriage, source, length, report, end, why)) ==
                 Upload::Absent)
            index = upload(directory + (indexFile = fallback), carriage, source, length, report,
                           end, why);
        noteChanged(index, indexFile);
        if (index == Upload::Unanswered) unanswered = indexFile;
        if (index == Upload::Failed && end.goesOn() && view.box)
            view.box(importBox(directory + indexFile + QStringLiteral("\r\n\r\n") +
                               QStringLiteral("The index file for scanned PDFs could not be "
                                              "imported.")));
        if (index == Upload::Absent && carried && end.goesOn() && view.box)
            view.box(importBox(directory + fallback + QStringLiteral("\r\n\r\n") +
                               QStringLiteral("No index file found for scanned PDFs")));
    }

    int rows = 0;
    bool cancelled = false;
    for (const QFileInfo& file : files) {
        if (view.cancelled && view.cancelled()) {
            cancelled = true;
            break;
        }
        QFileInfo now(file.absoluteFilePath());
        const bool measured = now.isFile();
        if (view.rowAdded)
            view.rowAdded(file.fileName(), measured ? SizeText(now.size()) : QString());
        const bool carried = nameCarried(file.fileName());
        if (!carried) unsendable << file.fileName();
        // A file gone or turned into something else since the listing is not sent.
        const Upload sent = measured && carried ? upload(directory + file.fileName(), carriage,
                                                         source, length, report, end, why)
                                                : Upload::Failed;
        noteChanged(sent, file.fileName());
        if (sent == Upload::Unanswered) {
            unanswered = file.fileName();
            unansweredRow = true;
        }
        if (sent == Upload::Failed || sent == Upload::Absent || sent == Upload::NotOpened)
            ++failedRows;
        if (view.statusSet)
            view.statusSet(rows, sent == Upload::Submitted ? QStringLiteral("Submitted")
                                 : sent == Upload::Changed || sent == Upload::ChangedWhenSent
                                     ? QStringLiteral("Changed")
                                     : QStringLiteral("Error"));
        ++rows;
    }
    if (!changed.isEmpty() && view.box)
        view.box(importBox(QStringLiteral("These files changed while they were being sent and "
                                          "were not imported; import them again once they are "
                                          "complete:\r\n\r\n") +
                           changed.join(QStringLiteral("\r\n"))));
    if (!changedWhenSent.isEmpty() && view.box)
        view.box(importBox(QStringLiteral("These files changed after they were sent: the server "
                                          "imported each as it was then, not as it is now. "
                                          "Import them again once they are complete:\r\n\r\n") +
                           changedWhenSent.join(QStringLiteral("\r\n"))));
    if (!notOpened.isEmpty() && view.box)
        view.box(importBox(QStringLiteral("These files could not be opened and were not "
                                          "imported:\r\n\r\n") +
                           notOpened.join(QStringLiteral("\r\n"))));
    if (!unsendable.isEmpty() && view.box)
        view.box(importBox(
            QStringLiteral("These file names have characters the server cannot take; rename "
                           "the files to import them:\r\n\r\n") +
            unsendable.join(QStringLiteral("\r\n"))));
    if (cancelled && view.box)
        view.box(importBox(QStringLiteral("The import was cancelled: the files listed were sent, "
                                          "the files after them were not.")));
    if (rows == 0 && !cancelled && view.box)
        view.box(importBox(pattern + QStringLiteral("\r\n\r\nNo files found for Importing")));
    if (!end.goesOn() && view.box) {
        // A file sent whose answer never came is not reported as not imported: imported again, the
        // server would hold it twice. The box names it in its own words, so the note's
        // sentence on an unanswered store is not said twice.
        QString reported = QStringLiteral("The files marked Error were not imported.");
        if (!unanswered.isEmpty()) {
            reported = QStringLiteral("The server's answer did not come for ") + unanswered +
                       QStringLiteral(": it may have been imported all the same.");
            if (failedRows > 0)
                reported += unansweredRow
                                ? QStringLiteral(" The other files marked Error were not imported.")
                                : QStringLiteral(" The files marked Error were not imported.");
        }
        view.box(importBox(failureText(
            failureOf(reported, unanswered.isEmpty() ? end.note : StoreNote{end.note.ending},
                      server_ ? server_->ServerConnection() : nullptr))));
    }
    return std::nullopt;
}

} // namespace desk
