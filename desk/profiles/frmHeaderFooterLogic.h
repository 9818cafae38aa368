#pragma once
// Header and Footer: how many lines at the top and the bottom of each page of the report
// profile being defined form its header and footer. Only the profile object handed in
// changes, at OK.
#include "desk/common/NumberBox.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/profiles/ProfileValuesEdit.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class frmHeaderFooterLogic {
public:
    // The viewer reads and writes the counts in 16 bits (an export template holds them so),
    // so a profile's 32-bit count beyond this would be drawn and tested as another number.
    static constexpr std::int32_t kMaxRows = 32767;

    enum class Box { Header, Footer };
    struct Refusal {
        ui::MessageBoxRequest box;
        Box focus = Box::Header;
    };

    void setReportProfile(ReportProfileHandle profile) { profile_ = std::move(profile); }
    // A count that cannot be read closes the dialog with a box.
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const QString& HeaderText() const { return header_.shown(); }
    [[nodiscard]] const QString& FooterText() const { return footer_.shown(); }
    // Writes both counts, or neither when one is refused; a count the profile
    // would not take is reported in a box as well, and leaves the dialog unconfirmed.
    [[nodiscard]] std::optional<Refusal> OK(const QString& header, const QString& footer);
    [[nodiscard]] bool Ok() const { return ok_; }
    // Gives the profile back the counts it had when the dialog loaded, wherever an OK that
    // was refused part way wrote; the box when the profile would not take them back.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Cancel();

private:
    ReportProfileHandle profile_;
    ProfileValuesEdit values_;
    NumberBox header_;
    NumberBox footer_;
    bool ok_ = false;
};

} // namespace desk
