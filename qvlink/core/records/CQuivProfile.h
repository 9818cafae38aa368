#pragma once
// A report profile as the catalogue lists it: name and description.
#include "qvlink/core/records/CompactText.h"
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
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
    // Takes the decoded record over, so that a long list is read without copying its texts.
    explicit CQuivProfile(ReportProfileRecord record);

    std::string Name() const { return name_; }
    void Name(std::string_view name);
    std::string Description() const { return description_.str(); }
    void Description(std::string_view description) { description_ = description; }

    // The description takes no part in comparisons.
    bool operator==(const CQuivProfile& other) const
    {
        return this == &other || name_ == other.name_;
    }
    bool operator<(const CQuivProfile& other) const { return name_ < other.name_; }

private:
    std::string name_; // eight bytes from the wire fit the string itself
    CompactText<ReportProfileRecord::DescriptionWidth> description_;
};

} // namespace qvlink
