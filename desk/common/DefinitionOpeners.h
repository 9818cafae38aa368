#pragma once
// The report profile dialogs as definition mode opens them (installed by desk/app). Each
// works on the profile being defined, changes only that object, and answers Ok; nothing
// reaches the server until the profile is stored.
#include "desk/common/Opener.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace desk {

using ProfileDialogOpener = Opener<bool(QWidget*, const com::ComPtr<qvlink::IReportProfile>&)>;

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

} // namespace desk
