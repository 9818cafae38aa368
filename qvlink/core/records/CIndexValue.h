#pragma once
// One index value of a report: the key text and the server's position for the entry.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// One entry of an index value list.
struct INDEXVALUE_STR {
    static constexpr std::size_t Size = 55;
    static constexpr std::size_t ValueWidth = 51;

    std::string value;
    std::uint32_t offset = 0;

    bool operator==(const INDEXVALUE_STR&) const = default;
    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CIndexValue {
public:
    static constexpr std::size_t MaxValueLength = 50;

    CIndexValue() = default;
    // The text is kept to 50 characters, as everywhere else an index value is stored.
    CIndexValue(std::string_view text, std::uint32_t offset);
    explicit CIndexValue(const INDEXVALUE_STR& record);
    CIndexValue& operator=(const INDEXVALUE_STR& record);

    const std::string& Value() const { return m_.value; }
    // A text longer than 50 characters is cut to 50.
    void Value(std::string_view text);
    operator const char*() const { return m_.value.c_str(); }

    std::uint32_t Offset() const { return m_.offset; }
    void Offset(std::uint32_t offset) { m_.offset = offset; }

    bool operator==(const CIndexValue& other) const
    {
        return m_.value == other.m_.value && m_.offset == other.m_.offset;
    }
    // By text alone, byte-wise.
    bool operator<(const CIndexValue& other) const { return m_.value < other.m_.value; }

private:
    INDEXVALUE_STR m_;
};

} // namespace qvlink
