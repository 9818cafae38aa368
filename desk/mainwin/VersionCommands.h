#pragma once
// The commands of the Version pop-up menu built so far: opening the selected versions (with
// the index filter dialog first for Open with Filter), choosing what a double-click on a
// version does, deleting the selected versions and printing them whole. They read each
// row's number and size from the values the row holds, never from its texts, and act only
// while each number still holds the version its row shows. Re-Archive, the
// profile items and Properties are ProfileCommands'.
#include "desk/mainwin/VersionCheck.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {
class ListItem;
}

namespace desk {

class frmReportSelMain;

class VersionCommands {
public:
    explicit VersionCommands(frmReportSelMain& window) : window_(window) {}

    // Connects the items to their commands.
    void Connect();
    // A report window for each selected row, in list order; one that fails to open shows
    // its box and the next is still opened. With `openIndex` each window starts with the
    // index filter dialog.
    void Open(bool openIndex = false);
    // Toggles mstrVersionOpenDefault between "Open" and "OpenFilter" and stores it.
    void SetOpenDefault();
    void Delete();
    // The selected rows printed whole, in list order.
    void Print();

    // The value the stored setting stands for ("Open" unless it says otherwise) and the
    // caption offering the other choice.
    [[nodiscard]] static QString OpenDefaultOf(const QString& stored);
    [[nodiscard]] static QString OpenDefaultCaption(const QString& value);

private:
    [[nodiscard]] std::vector<ui::ListItem*> selectedRows() const;
    // versionsStillListed for the selected rows.
    [[nodiscard]] bool selectedStillListed(const UnansweredBox& unanswered);

    frmReportSelMain& window_;
};

} // namespace desk
