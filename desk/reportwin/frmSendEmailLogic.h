#pragma once
// Mailing pages of a version as one attachment: the server makes the file (text or PDF, a
// page range, fitted, landscape, with the overlay) in the cache directory, Postrix hands it
// to the user's mail program, and the file is deleted afterwards, also after a failure.
// A failing step does not stop the steps after it, and one Send shows one box: the first
// thing that went wrong.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class clsServer;

struct EmailChoices {
    enum class Pages { All, Current, Range };
    Pages pages = Pages::Current;
    QString range; // as typed
    bool text = false;
    bool fitToPage = true;
    bool landscape = true;
};

class frmSendEmailLogic {
public:
    ReportVersionHandle version;
    // The logon the version was opened over: a failure's box reports its loss too.
    const clsServer* logon = nullptr;
    std::int32_t CurrentPage = 0;
    std::int32_t ViewOverlay = 0; // -1 shown, 0 not
    // The PDF itself of a PDF version is mailed, by a typed range only.
    bool SetReportIsPdf = false;

    // The range sent: "1-" and the page count, the current page, or the typed text ("1"
    // when empty); the server reads it. Not answered when the page count could not be read.
    [[nodiscard]] ServerValue<QString> rangeText(const EmailChoices& choices);
    // A typed range the server would read loosely, or one past the version's pages, is
    // refused before anything is made: the notice to show, the dialog staying open. A page
    // count that could not be read is a failure: nothing can be checked, and nothing is sent.
    // An empty range is sent as "1".
    [[nodiscard]] std::optional<ActionBox> CheckRange(const EmailChoices& choices);
    // The send procedure: the one box it shows, if any. A failure of the server's is reported as
    // no attachment made, in the words of the server and of the connections; what the mail
    // program says is a notice in its own words.
    [[nodiscard]] std::optional<ActionBox> Send(const EmailChoices& choices);
};

} // namespace desk
