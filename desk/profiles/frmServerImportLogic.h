#pragma once
// Import File apart from its widgets: the report profiles offered, the files a name or
// pattern matches, and a run that uploads each of them with ImportFile, reporting each
// file's row as it goes. A pattern matches the last part of a path with the wildcards "*"
// and "?" only, letter case ignored, and a name without them only the file of exactly that
// name (FileNamePattern); only regular files that are not hidden (dot-files) match, in the
// order of their names. A name without a directory is looked for in the default directory:
// the user's home directory, then the directory of the last file browsed to. A file whose
// name the server cannot take (a character its code page lacks, or a backslash) is not
// sent: its row says "Error" and one box at the end of the run names every such file, and
// a scanned PDF's own index file among them, in whose place no other index file is sent.
#include "desk/profiles/ProfileForms.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ImportOptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// What one run sends with every file.
struct ImportChoice {
    SourceOption source = SourceOption::ASCII;
    CarriageOption carriage = CarriageOption::PC;
    QString lrecl;
    QString report; // "None" or "" for none
};

// How a run shows itself while it goes: a row added ("Working"), a row's status set, and
// a box. The rows are numbered from 0 in the order they were added.
struct ImportRunView {
    std::function<void(const QString& file, const QString& size)> rowAdded;
    std::function<void(int row, const QString& status)> statusSet;
    std::function<void(const ui::MessageBoxRequest& box)> box;
    // Whether the user cancelled the run: asked before each file is sent. A file being sent
    // is sent whole (the server may import it whatever the client does), the ones after it not.
    std::function<bool()> cancelled{};
};

class frmServerImportLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }

    // Closes without a box when no logged-on server was given.
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const QString& ServerName() const { return serverName_; }
    // "None" first and selected for a system administrator, else nothing selected (-1).
    [[nodiscard]] const std::vector<QString>& ReportEntries() const { return reports_; }
    [[nodiscard]] int ReportSelected() const { return reportSelected_; }

    [[nodiscard]] const QString& DefaultDirectory() const { return defaultDirectory_; }
    void setDefaultDirectory(const QString& directory) { defaultDirectory_ = directory; }
    // A browsed file's full path; the default directory becomes its directory.
    void FileBrowsed(const QString& path);

    // Import Now is enabled by a name that is more than blanks.
    [[nodiscard]] static bool ImportNowEnabled(const QString& fileText);
    // "1024", and above 1024 bytes whole kilobytes, halves to even, with "K".
    [[nodiscard]] static QString SizeText(std::int64_t bytes);

    // The run: nothing is sent and the box comes back when the record length is refused.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    ImportNow(const ImportChoice& choice, const QString& fileText, const ImportRunView& view);

private:
    // Absent: not imported because the file is not there to send; Failed: there, but the
    // server did not take it (refused, or the call failed); Unanswered: sent, and the server's
    // answer never came, so it may have been imported all the same; Changed: changed while it
    // was sent, and not imported; ChangedWhenSent: imported, but changed after its last part
    // was sent, so the server holds it as it was then; NotOpened: there, but refused before
    // anything was sent, for the reason left in `notOpened`.
    enum class Upload {
        Submitted,
        Failed,
        Changed,
        ChangedWhenSent,
        Absent,
        Unanswered,
        NotOpened
    };
    // What ends a run: the note of the store after which nothing more is sent (the server has
    // ended the logon, or its answer never came), its sentence saying the server has ended the
    // logon apart, for a box that reports the unanswered store in its own words.
    struct RunEnd {
        StoreNote note;
        // Nothing has ended the run.
        [[nodiscard]] bool goesOn() const
        {
            return note.ending.isEmpty() && note.sentence.isEmpty();
        }
    };
    // One file sent; `end` is left noted when nothing more is to be sent.
    [[nodiscard]] Upload upload(const QString& path, const QString& carriage, const QString& source,
                                std::int32_t length, const QString& report, RunEnd& end,
                                QString& notOpened) const;

    std::shared_ptr<clsServer> server_;
    QString serverName_;
    std::vector<QString> reports_;
    int reportSelected_ = -1;
    QString defaultDirectory_;
};

} // namespace desk
