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

    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivExpTempInfo {
public:
    explicit CQuivExpTempInfo(const ExpTempListRecord& record);

    std::string PcRptName() const { return pcRptName_; }
    std::string ExpTempName() const { return templateName_; }
    std::int32_t ExpTempNum() const { return templateNumber_; }
    std::string Owner() const { return owner_; }

private:
    std::string pcRptName_;
    std::string templateName_;
    std::int32_t templateNumber_ = 0;
    std::string owner_;
};

} // namespace qvlink
