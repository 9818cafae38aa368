#pragma once
// One entry of a user's export template list for a report profile.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvlink {

// Template list record (52 bytes), an entry of the template list reply.
struct ExpTempListRecord {
    static constexpr std::size_t Size = 52;

    std::string pcRptName;
    std::int32_t templateNumber = 0;
    std::string templateName;
    std::string owner;

    bool operator==(const ExpTempListRecord&) const = default;
    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivExpTempInfo {
public:
    explicit CQuivExpTempInfo(const ExpTempListRecord& record) : m_(record) {}

    std::string PcRptName() const { return m_.pcRptName; }
    std::string ExpTempName() const { return m_.templateName; }
    std::int32_t ExpTempNum() const { return m_.templateNumber; }
    std::string Owner() const { return m_.owner; }

private:
    ExpTempListRecord m_;
};

} // namespace qvlink
