/*
 * Reads and writes the fixed-width list entry of an export template and builds an info object from
 * a decoded entry. The four fields lie back to back (8, 4, 31 and 9 bytes), ending at offset 52.
 */
#include "core/CQuivExpTempInfo.h"

namespace qvlink {

bool ExpTempListRecord::decode(WireReader& r, std::size_t at) {
    if (!r.require(at, Size)) return false;
    pcRptName = r.text(at + 0, 8);
    templateNumber = r.i32(at + 8);
    templateName = r.text(at + 12, 31);
    owner = r.text(at + 43, 9);
    return r.ok();
}

void ExpTempListRecord::encode(WireWriter& w, std::size_t at) const {
    w.text(at + 0, 8, pcRptName);
    w.i32(at + 8, templateNumber);
    w.text(at + 12, 31, templateName);
    w.text(at + 43, 9, owner);
}

CQuivExpTempInfo::CQuivExpTempInfo(const ExpTempListRecord& record)
    : pcRptName_(record.pcRptName), templateName_(record.templateName),
      templateNumber_(record.templateNumber), owner_(record.owner) {}

} // namespace qvlink
