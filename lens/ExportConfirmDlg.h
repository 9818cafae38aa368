#pragma once
// "Interactive Export": asks, page by page, whether to export the page the host now shows.
// Each button ends the dialog with its id after noting where the dialog stood, so the next
// one of the same run opens there.
#include "platform/gdi/Types.h"

#include <QDialog>

namespace lens {

class CExportConfirmDlg : public QDialog {
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kYesToAll = 8;
    static constexpr int kCancel = 2;

    // `placed`: where the last dialog of the run stood; unset while left and top are not
    // both at least 1.
    explicit CExportConfirmDlg(const gdi::RECT& placed);
    // Runs the dialog modal: the id of the button chosen (closing it counts as Cancel).
    // `placed` becomes the dialog's screen rectangle when a button ended it.
    static int Ask(gdi::RECT& placed);

    const gdi::RECT& Placed() const { return placed_; }

private:
    void choose(int id);
    gdi::RECT placed_;
};

} // namespace lens
