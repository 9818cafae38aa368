#pragma once
// Report Information: row, column and length of the profile's two information fields, the
// report date (field 1) and the report time (field 2). Only the profile object handed in
// changes, at OK; a row of 0 leaves a field undefined.
#include "desk/common/NumberBox.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/profiles/ProfileValuesEdit.h"
#include "desk/server/Handles.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace desk {

class frmReportDateTimeLogic {
public:
    // The six boxes, in the order the profile is written.
    enum Box { DateRow, DateColumn, DateLength, TimeRow, TimeColumn, TimeLength, Boxes };
    using Texts = std::array<QString, Boxes>;
    struct Refusal {
        ui::MessageBoxRequest box;
        Box focus = DateLength;
    };

    void setReportProfile(ReportProfileHandle profile) { profile_ = std::move(profile); }
    // A preset other than 0 is shown in place of the profile's value.
    void setPreset(Box box, std::int32_t value) { presets_[box] = value; }
    // A value that cannot be read closes the dialog with a box.
    [[nodiscard]] DialogLoad Load();
    [[nodiscard]] const Texts& texts() const { return texts_; }
    // Writes all six, or none when one is refused; a value the profile would not take is reported
    // in a box as well, and leaves the dialog open unconfirmed.
    [[nodiscard]] std::optional<Refusal> OK(const Texts& texts);
    [[nodiscard]] bool Ok() const { return ok_; }
    // Gives the profile back what it had when the dialog loaded, wherever an OK that was
    // refused part way wrote; the box when the profile would not take it back.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Cancel();

private:
    ReportProfileHandle profile_;
    std::array<std::int32_t, Boxes> presets_{};
    ProfileValuesEdit values_;
    // The numbers as loaded; the texts as shown (a preset in place of a number loaded).
    std::array<NumberBox, Boxes> boxes_{};
    Texts texts_;
    bool ok_ = false;
};

} // namespace desk
