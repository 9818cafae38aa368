#pragma once
// A field of a fake index, of a report's index or of a master index: its record, the members
// every field object answers from it, and the handing out of a list's field by its place.
#include "desk/common/tests/FakeValues.h"

#include "platform/com/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace desk::test {

// Index field types as a version gives them: 1 numeric, 3 to 8 the date layouts, the rest
// text.
inline constexpr std::int32_t kNumericField = 1;
inline constexpr std::int32_t kTextField = 2;

// A field: its name, type, length and order number (0: its place in its index from 1, as the
// definitions number fields); a master index field shows its display text (the name when
// empty).
struct FakeField {
    std::u16string name;
    std::int32_t type = kTextField;
    std::int32_t length = 10;
    std::int32_t orderNum = 0;
    std::u16string displayText{};
};

// The members an index field and a master index field name alike, over the object's `Base`.
template <class Base> class FakeFieldMembers : public Base {
public:
    explicit FakeFieldMembers(FakeField field) : field_(std::move(field)) {}
    com::HRESULT get_Name(com::BSTR* name) override { return giveText(name, field_.name); }
    com::HRESULT get_Type(std::int32_t* type) override { return giveNumber(type, field_.type); }
    com::HRESULT get_Length(std::int32_t* length) override
    {
        return giveNumber(length, field_.length);
    }

protected:
    FakeField field_;
};

// Hands out the field at `at` (from 0) of `fields` as a new `Fld`, its order number its place
// when it has none; -1 past the last.
template <class Fld>
com::HRESULT giveField(const std::vector<FakeField>& fields, std::size_t at, com::VARIANT* out,
                       std::int32_t* istat)
{
    if (at >= fields.size()) return giveNumber(istat, -1);
    FakeField given = fields[at];
    if (given.orderNum == 0) given.orderNum = static_cast<std::int32_t>(at + 1);
    put(out, com::makeObject<Fld>(std::move(given)));
    return giveNumber(istat, 0);
}

} // namespace desk::test
