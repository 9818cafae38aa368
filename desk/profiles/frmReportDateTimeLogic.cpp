#include "desk/profiles/frmReportDateTimeLogic.h"

#include "desk/common/BoxRoom.h"
#include "desk/profiles/LeadingNumber.h"

#include <limits>

namespace desk {

namespace {

using Get = com::HRESULT (qvlink::IReportProfile::*)(std::int32_t*);
using Put = com::HRESULT (qvlink::IReportProfile::*)(std::int32_t);

constexpr std::array<Get, frmReportDateTimeLogic::Boxes> kGets{
    &qvlink::IReportProfile::get_DateRow,    &qvlink::IReportProfile::get_DateColumn,
    &qvlink::IReportProfile::get_DateLength, &qvlink::IReportProfile::get_TimeRow,
    &qvlink::IReportProfile::get_TimeColumn, &qvlink::IReportProfile::get_TimeLength};
constexpr std::array<Put, frmReportDateTimeLogic::Boxes> kPuts{
    &qvlink::IReportProfile::put_DateRow,    &qvlink::IReportProfile::put_DateColumn,
    &qvlink::IReportProfile::put_DateLength, &qvlink::IReportProfile::put_TimeRow,
    &qvlink::IReportProfile::put_TimeColumn, &qvlink::IReportProfile::put_TimeLength};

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
        if (value == 0) (void)(profile_.get()->*kGets[box])(&value);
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
        (void)(profile_.get()->*kPuts[box])(values[box]);
    ok_ = true;
    return std::nullopt;
}

} // namespace desk
