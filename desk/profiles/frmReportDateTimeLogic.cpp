#include "desk/profiles/frmReportDateTimeLogic.h"

#include "desk/common/BoxRoom.h"
#include "desk/server/LeadingNumber.h"
#include "desk/server/ProfileMembers.h"

#include <limits>

namespace desk {

namespace {

// The profile's numbers behind the six boxes, in their order.
constexpr std::array<ProfileNumber, frmReportDateTimeLogic::Boxes> kNumbers{
    ProfileNumber::DateRow, ProfileNumber::DateColumn, ProfileNumber::DateLength,
    ProfileNumber::TimeRow, ProfileNumber::TimeColumn, ProfileNumber::TimeLength};

ui::MessageBoxRequest exclamation(const char* text)
{
    return {QString::fromLatin1(text), ui::vbOKOnly | ui::vbExclamation, QString()};
}

} // namespace

DialogLoad frmReportDateTimeLogic::Load()
{
    ok_ = false;
    if (!profile_) return DialogLoad::close();
    for (int box = 0; box < Boxes; ++box) {
        std::int32_t value = presets_[box];
        // A number the profile does not give shows as 0.
        if (value == 0)
            if (const auto read = readProfileNumber(profile_, kNumbers[box]); read.answered())
                value = read.value();
        texts_[box] = QString::number(value);
    }
    return DialogLoad::show();
}

std::optional<frmReportDateTimeLogic::Refusal> frmReportDateTimeLogic::OK(const Texts& texts)
{
    if (signedLeadingNumber(texts[DateLength]) > 10)
        return Refusal{exclamation("Date length must be 10 or less."), DateLength};
    if (signedLeadingNumber(texts[TimeLength]) > 10)
        return Refusal{exclamation("Time length must be 10 or less."), TimeLength};
    // The profile holds 32-bit numbers: one beyond them is refused rather than cut.
    std::array<std::int32_t, Boxes> values{};
    for (int box = 0; box < Boxes; ++box) {
        const auto value =
            wholeNumberIn(texts[box], static_cast<std::int32_t>(rooms::DateTimePlace.low),
                          static_cast<std::int32_t>(rooms::DateTimePlace.high));
        if (!value)
            return Refusal{{QStringLiteral("Please enter a number from %1 to %2.")
                                .arg(rooms::DateTimePlace.low)
                                .arg(rooms::DateTimePlace.high),
                            ui::vbOKOnly | ui::vbExclamation, QString()},
                           static_cast<Box>(box)};
        values[box] = *value;
    }
    for (int box = 0; box < Boxes; ++box)
        // The boxes were held to the profile's numbers above; what a write says is not told.
        (void)writeProfileNumber(profile_, kNumbers[box], values[box]).failed();
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
