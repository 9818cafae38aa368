#pragma once
// Strings across QvLink's interfaces: QString to and from BSTR, the text a VARIANT holds,
// and the description of the error information a failed call left.
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <QString>

#include <cstdint>

#include <string_view>

namespace qvlink {
enum class ErrorCode : std::uint32_t;
} // namespace qvlink

namespace desk {

[[nodiscard]] com::Bstr toBstr(const QString& text);
[[nodiscard]] QString fromBstr(const com::Bstr& text);
// A text QvLink handed out in its own block (not as a BSTR), unit for unit.
[[nodiscard]] QString fromUnits(std::u16string_view text);
// The variant's value as text; "" when it has none that converts.
[[nodiscard]] QString textOf(const com::VARIANT& value);
// The error information a failed call left: its description ("Automation error" when it left
// none), whether it left one of its own, and the code saying what kind of failure it was
// (None when it did not say).
struct RaisedError {
    QString description;
    qvlink::ErrorCode code{};
    bool described = false;
    // The description when the call left one; "" for the stand-in that says only that it failed.
    [[nodiscard]] QString said() const { return described ? description : QString(); }
};
[[nodiscard]] RaisedError lastRaisedError();
// Its description alone.
[[nodiscard]] QString lastErrorDescription();

} // namespace desk
