/*
 * Builds a page that owns its bytes, so the caller's buffer need not outlive the constructor.
 */
#include "qvlink/core/records/CQuivPage.h"

namespace qvlink {

CQuivPage::CQuivPage(std::uint32_t number, std::uint32_t length, const char* data,
                     std::int32_t offset)
    : number_(number), length_(length), offset_(offset)
{
    if (length != 0 && data != nullptr) data_.emplace(data, length);
}

} // namespace qvlink
