#pragma once
// A report profile as the catalogue lists it: name and description.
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

    std::string Name() const { return m_.name; }
    void Name(std::string_view name);
    std::string Description() const { return m_.description; }
    void Description(std::string_view description) { m_.description = description; }

    // The description takes no part in comparisons.
    bool operator==(const CQuivProfile& other) const
    {
        return this == &other || m_.name == other.m_.name;
    }
    bool operator<(const CQuivProfile& other) const { return m_.name < other.m_.name; }

private:
    ReportProfileRecord m_;
};

} // namespace qvlink
