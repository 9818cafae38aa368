#pragma once
// A report group of the server's catalogue.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qvlink {

// One entry of the report group list.
struct ReportGroupRecord {
    static constexpr std::size_t Size = 9;

    std::string name;

    bool operator==(const ReportGroupRecord&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivGroup {
public:
    CQuivGroup() = default;
    // The name is kept without trailing white space.
    explicit CQuivGroup(std::string_view name);
    explicit CQuivGroup(const ReportGroupRecord& record) : CQuivGroup(record.name) {}

    std::string Name() const { return m_.name; }
    void Name(std::string_view name);

    bool operator==(const CQuivGroup& other) const
    {
        return this == &other || m_.name == other.m_.name;
    }
    bool operator<(const CQuivGroup& other) const { return m_.name < other.m_.name; }

private:
    ReportGroupRecord m_;
};

} // namespace qvlink
