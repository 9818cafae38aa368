#pragma once
// The report profile dialogs as definition mode opens them (installed by desk/app). Each
// works on the profile being defined, changes only that object, and answers whether it
// ended with OK and changed the profile (an OK that changed nothing answers false, so the
// window does not take the profile for changed); nothing reaches the server until the
// profile is stored.
#include "desk/common/Opener.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace desk {

class clsServer;

using ProfileDialogOpener = Opener<bool(QWidget*, const ReportProfileHandle&)>;

// Report Identification: the profile's identification fields and their criteria.
ProfileDialogOpener& reportIdentificationDialog();
// Header and Footer: the profile's header and footer line counts.
ProfileDialogOpener& headerFooterDialog();
// Report Information: the profile's report date and time fields.
ProfileDialogOpener& reportInformationDialog();

// One identification field as the identifier editor gives it back.
struct ReportIdentifierEntry {
    QString name;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t length = 0;
};
// The identifier editor without a list, its row, column and length preset from `preset`;
// the entry after OK, nothing after Cancel. The caller checks the name against the profile.
Opener<std::optional<ReportIdentifierEntry>(QWidget*, const ReportIdentifierEntry& preset)>&
reportIdentifierDialog();

// Report Archive: the profile's description and archive settings; the server lists the
// archive groups.
Opener<bool(QWidget*, const ReportProfileHandle&, const std::shared_ptr<clsServer>&)>&
reportArchiveDialog();

// The overlay box the Form Overlay dialog ends with: offsets and size in pixels.
struct OverlayBox {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const OverlayBox&, const OverlayBox&) = default;
};
// Form Overlay: OK writes the picture's file name into the profile and gives the box back;
// nothing after Cancel, nor after an OK that changed neither the file nor its box. The
// profile's file is fetched over the server's logon, whose loss its boxes report.
Opener<std::optional<OverlayBox>(QWidget*, const ReportProfileHandle&,
                                 const std::shared_ptr<clsServer>&)>&
formOverlayDialog();

// The name a profile is saved under, and whether the user agreed to overwrite the server's
// profile of that name.
struct SaveAsChoice {
    QString name;
    bool overwrite = false;
};
// Save As, offering `proposed`; the server's profiles are looked up for the overwrite
// question. Nothing after Cancel.
Opener<std::optional<SaveAsChoice>(QWidget*, const std::shared_ptr<clsServer>&,
                                   const QString& proposed)>&
reportProfileSaveAsDialog();

} // namespace desk
