#pragma once
// The script's Variant: Empty, Null, Boolean, Integer (16 bits), Long, Double, String,
// an object (IDispatch, null for Nothing), an array, or the marker of an omitted argument.
// Strings are shared and immutable, so copying a value never copies its text; arrays are
// shared too and copied where the language gives them value semantics (assignment, ByVal).
// What a value holds while a run is under way counts against the run's memory meter.
#include "platform/com/Dispatch.h"
#include "platform/script/MemoryMeter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace script {

using Text = std::u16string;
class Value;

using Items = std::vector<Value, MeteredAllocator<Value>>;

struct ArrayData {
    Items items; // the lower bound is always 0
    // How many arrays deep the value reaches, this one counted: 1 for an array of scalars.
    // Kept as an upper bound: an element replaced by a shallower one leaves it as it was
    // until the array is next copied.
    std::uint32_t nesting = 1;

    // Sets `nesting` from the items.
    void measure();
};

class Value {
public:
    enum class Kind { Empty, Null, Boolean, Integer, Long, Double, String, Object, Array, Missing };

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(std::int16_t v) : v_(v) {}
    Value(std::int32_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(Text text);
    Value(const char16_t* text) : Value(Text(text)) {}
    Value(com::ComPtr<com::IDispatch> object) : v_(std::move(object)) {}
    Value(std::shared_ptr<ArrayData> array) : v_(std::move(array)) {}

    static Value null();
    static Value missing();
    static Value nothing() { return Value(com::ComPtr<com::IDispatch>()); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool is(Kind k) const { return kind() == k; }
    bool isNumeric() const
    {
        return is(Kind::Boolean) || is(Kind::Integer) || is(Kind::Long) || is(Kind::Double);
    }

    bool boolean() const { return std::get<bool>(v_); }
    std::int16_t integer() const { return std::get<std::int16_t>(v_); }
    std::int32_t longValue() const { return std::get<std::int32_t>(v_); }
    double real() const { return std::get<double>(v_); }
    const Text& text() const { return *std::get<StringRef>(v_); }
    com::IDispatch* object() const { return std::get<ObjectRef>(v_).get(); }
    const com::ComPtr<com::IDispatch>& objectRef() const { return std::get<ObjectRef>(v_); }
    ArrayData& array() const { return *std::get<ArrayRef>(v_); }
    const std::shared_ptr<ArrayData>& arrayRef() const { return std::get<ArrayRef>(v_); }

    // A copy whose array, if any, is its own (the language's assignment).
    Value assignable() const;
    // How many arrays deep the value reaches: 0 for a scalar.
    std::uint32_t nesting() const { return is(Kind::Array) ? array().nesting : 0; }

private:
    struct NullTag {};
    struct MissingTag {};
    using StringRef = std::shared_ptr<const Text>;
    using ObjectRef = com::ComPtr<com::IDispatch>;
    using ArrayRef = std::shared_ptr<ArrayData>;

    std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, double, StringRef,
                 ObjectRef, ArrayRef, MissingTag>
        v_;
};

// VARIANT crossings. fromVariant reads through a by-reference variant; a VT_UNKNOWN
// becomes an object when it answers IDispatch. Unsupported types raise error 458; arrays
// nested deeper than kMaxArrayNesting raise "Out of stack space", both ways.
com::Variant toVariant(const Value& value);
Value fromVariant(const com::VARIANT& variant);

// Refuses an array nested deeper than kMaxArrayNesting ("Out of stack space").
void checkNesting(std::uint32_t nesting);

// The two objects are the same object (their IUnknown identities match).
bool sameObject(com::IDispatch* a, com::IDispatch* b);

} // namespace script
