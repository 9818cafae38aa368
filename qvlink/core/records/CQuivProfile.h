#pragma once
// A report profile as the catalogue lists it: name and description.
#include "qvlink/core/wire/TextLength.h"
#include "qvlink/core/wire/TrimRight.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace qvlink {

// One entry of the report profile list.
struct ReportProfileRecord {
    static constexpr std::size_t Size = 39;
    static constexpr std::size_t NameWidth = 8;
    static constexpr std::size_t DescriptionWidth = 31;

    std::string name;
    std::string description;

    bool operator==(const ReportProfileRecord&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivProfile {
public:
    CQuivProfile() = default;
    // The name is kept without trailing white space, the description as given.
    CQuivProfile(std::string_view name, std::string_view description);
    explicit CQuivProfile(const ReportProfileRecord& record);
    // Straight from the ReportProfileRecord::Size bytes of a record as the list brings
    // it, each text up to its first NUL: no allocation, as a list may hold a great many.
    // Inline, and the description measured only when asked for: this is most of what
    // reading a long profile list costs.
    struct WireRecord {
        const char* bytes;
    };
    explicit CQuivProfile(WireRecord record)
    {
        std::memcpy(texts_.data(), record.bytes, R::Size);
        nameSize_ = static_cast<std::uint8_t>(
            trimmedRight(std::string_view(record.bytes, textLength(record.bytes, R::NameWidth)))
                .size());
    }

    std::string Name() const { return std::string(name()); }
    void Name(std::string_view name);
    std::string Description() const { return std::string(description()); }
    void Description(std::string_view description);

    // The description takes no part in comparisons.
    bool operator==(const CQuivProfile& other) const
    {
        return this == &other || name() == other.name();
    }
    bool operator<(const CQuivProfile& other) const { return name() < other.name(); }

    // The same texts where the entry holds them, valid while it lives: a list handed out a
    // page at a time copies them once.
    std::string_view name() const
    {
        return long_ ? std::string_view(long_->name) : std::string_view(texts_.data(), nameSize_);
    }
    std::string_view description() const
    {
        if (long_) return long_->description;
        const char* field = texts_.data() + R::NameWidth;
        return {field, textLength(field, R::DescriptionWidth)};
    }

private:
    using R = ReportProfileRecord;
    struct LongTexts {
        std::string name;
        std::string description;
    };

    // `name` already trimmed.
    void set(std::string_view name, std::string_view description);

    // Both texts where the record holds them while each fits its field, as every entry
    // the server lists does: the description up to its first NUL, the name its size long.
    std::array<char, R::Size> texts_{};
    std::uint8_t nameSize_ = 0;
    // Both texts when either is longer than its field or the description holds a NUL,
    // which only a setter brings. Never
    // changed once made, so copies of the profile share it.
    std::shared_ptr<const LongTexts> long_;
};

} // namespace qvlink
