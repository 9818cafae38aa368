#include "desk/profiles/frmReportDateTimeLogic.h"

#include "desk/common/BoxWidth.h"
#include "desk/server/FailureBox.h"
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

// The values live in the profile object until the definition is saved: reading and writing
// them sends nothing, so a failure comes from the object itself and no connection is asked.
ui::MessageBoxRequest failure(const QString& first, const ServerResult& result)
{
    return failureBox(first, result, CallRoute(), ui::vbOKOnly | ui::vbCritical);
}

} // namespace

DialogLoad frmReportDateTimeLogic::Load()
{
    ok_ = false;
    if (!profile_) return DialogLoad::close();
    // A value not read has nothing to show: an empty box would read as a field deleted and a
    // 0 as one at row 0, and either would be written back at OK. As Header and Footer does,
    // the dialog says so and does not open; the profile keeps what it holds.
    values_.setProfile(profile_);
    for (int box = 0; box < Boxes; ++box) {
        const auto read = values_.read(kNumbers[box]);
        if (read.failed())
            return DialogLoad::close(
                failure(QStringLiteral("The report information could not be read."), read));
        boxes_[box] = NumberBox(read.value());
        texts_[box] = presets_[box] != 0 ? QString::number(presets_[box]) : boxes_[box].shown();
    }
    return DialogLoad::show();
}

std::optional<frmReportDateTimeLogic::Refusal> frmReportDateTimeLogic::OK(const Texts& texts)
{
    // A number nobody touched goes back as loaded, whatever it is; a typed one is read whole
    // and within what the profile holds, and a length no more than a date or time takes. An
    // empty box (Delete empties a field's three) counts as 0.
    const NumberBox::Range place{
        static_cast<std::int32_t>(widths::DateTimePlace.low),
        static_cast<std::int32_t>(widths::DateTimePlace.high),
        numberFromTo(static_cast<std::int32_t>(widths::DateTimePlace.low),
                     static_cast<std::int32_t>(widths::DateTimePlace.high)),
        0};
    std::array<BoxNumber, Boxes> read{};
    for (int box = 0; box < Boxes; ++box) {
        read[box] = boxes_[box].read(texts[box], place);
        if (!read[box].value)
            return Refusal{{read[box].refusal, ui::vbOKOnly | ui::vbExclamation, QString()},
                           static_cast<Box>(box)};
    }
    if (read[DateLength].touched && *read[DateLength].value > 10)
        return Refusal{exclamation("Date length must be 10 or less."), DateLength};
    if (read[TimeLength].touched && *read[TimeLength].value > 10)
        return Refusal{exclamation("Time length must be 10 or less."), TimeLength};
    std::array<std::int32_t, Boxes> values{};
    for (int box = 0; box < Boxes; ++box)
        values[box] = *read[box].value;
    // A value the profile did not take is reported and the dialog stays open: OK again once the
    // cause is gone, or Cancel to give the profile back what it had when the dialog loaded.
    for (int box = 0; box < Boxes; ++box)
        if (const ServerResult written = values_.write(kNumbers[box], values[box]);
            written.failed())
            return Refusal{
                failure(QStringLiteral("The report information could not be stored."), written),
                static_cast<Box>(box)};
    ok_ = true;
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmReportDateTimeLogic::Cancel()
{
    if (ok_) return std::nullopt;
    if (const ServerResult given = values_.giveBack(); given.failed())
        return failure(QStringLiteral("The report information could not be given back to the "
                                      "profile as it was before this dialog. The report window "
                                      "shows the profile as it is now."),
                       given);
    return std::nullopt;
}

} // namespace desk
