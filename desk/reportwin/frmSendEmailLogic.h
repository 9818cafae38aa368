#pragma once
// Mailing pages of a version as one attachment: the server makes the file (text or PDF, a
// page range, fitted, landscape, with the overlay) in the cache directory, Postrix hands it
// to the user's mail program, and the file is deleted afterwards, also after a failure.
// Every failing step is reported and the steps after it still run.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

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
    std::int32_t CurrentPage = 0;
    std::int32_t ViewOverlay = 0; // -1 shown, 0 not
    // The PDF itself of a PDF version is mailed, by a typed range only.
    bool SetReportIsPdf = false;

    // The range sent: "1-" and the page count, the current page, or the typed text ("1"
    // when empty); the server reads it. Not answered when the page count could not be read.
    [[nodiscard]] ServerValue<QString> rangeText(const EmailChoices& choices);
    // A typed range the server would read loosely, or one past the version's pages, is
    // refused before anything is made: the box to show, the dialog staying open. An empty
    // range is sent as "1".
    [[nodiscard]] std::optional<ui::MessageBoxRequest> CheckRange(const EmailChoices& choices);
    // The send procedure: the boxes, in the order they are shown.
    [[nodiscard]] std::vector<ui::MessageBoxRequest> Send(const EmailChoices& choices);
};

} // namespace desk
