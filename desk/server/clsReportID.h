#pragma once
// The client copy of one identification field of a report profile: its name, its place on
// the page and the number under which the profile holds it (0 while the profile does not
// hold it yet). A record holds values only; it reaches the profile through SaveReportID.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>

namespace desk {

struct clsReportID {
    QString IDName;
    std::int32_t Row = 0;
    std::int32_t Column = 0;
    std::int32_t Length = 0;
    std::int32_t SequenceNumber = 0;

    // Copies name, row, column, length and number from the profile's identifier. A read
    // that does not answer is the result, and the record is left as it was.
    [[nodiscard]] ServerResult Initialize(const ReportIdHandle& identifier);
    void Copy(const clsReportID& other) { *this = other; }
    // Writes name, row, column, length and number into the identifier, in that order. An
    // identifier that stands for none refuses the name, and its failure is the result:
    // nothing is written then. A later write that fails is the result as well, and the
    // writes after it are not made.
    [[nodiscard]] ServerResult SaveReportID(const ReportIdHandle& identifier) const;

    friend bool operator==(const clsReportID&, const clsReportID&) = default;
};

} // namespace desk
