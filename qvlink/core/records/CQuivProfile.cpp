/*
 * Reads and writes the 39-byte profile entry and changes the texts of a profile. The constructors
 * and setters here all end in set, which keeps both texts in the fixed array or puts both in a
 * shared block; a setter passes the unchanged text back in as a view of the profile's own storage.
 */
#include "qvlink/core/records/CQuivProfile.h"

#include <cstring>

namespace qvlink {

bool ReportProfileRecord::decode(WireReader& r, std::size_t at)
{
    if (!r.require(at, Size)) return false;
    name = r.text(at, NameWidth);
    description = r.text(at + NameWidth, DescriptionWidth);
    return r.ok();
}

void ReportProfileRecord::encode(WireWriter& w, std::size_t at) const
{
    w.text(at, NameWidth, name);
    w.text(at + NameWidth, DescriptionWidth, description);
}

CQuivProfile::CQuivProfile(std::string_view name, std::string_view description)
{
    set(trimmedRight(name), description);
}

CQuivProfile::CQuivProfile(const ReportProfileRecord& record)
    : CQuivProfile(record.name, record.description)
{
}

void CQuivProfile::Name(std::string_view name)
{
    set(trimmedRight(name), description());
}

void CQuivProfile::Description(std::string_view description)
{
    set(name(), description);
}

void CQuivProfile::set(std::string_view name, std::string_view description)
{
    // A description of 31 characters still fits, one of 32 does not. A NUL matters only in the
    // description, whose end is searched for, while the name has a stored size.
    if (name.size() > R::NameWidth || description.size() > R::DescriptionWidth ||
        description.find('\0') != std::string_view::npos) {
        // Made whole before the texts it replaces go.
        long_ = std::make_shared<const LongTexts>(
            LongTexts{std::string(name), std::string(description)});
        // The array keeps its old content, which the accessors ignore while long_ is set.
        return;
    }
    // Either text may lie in texts_ already, in its own place.
    if (!name.empty()) std::memmove(texts_.data(), name.data(), name.size());
    char* const field = texts_.data() + R::NameWidth;
    if (!description.empty()) std::memmove(field, description.data(), description.size());
    // The description ends at the first NUL of its field.
    std::memset(field + description.size(), 0, R::DescriptionWidth - description.size());
    nameSize_ = static_cast<std::uint8_t>(name.size());
    // Comes last because either view may point into the block that this releases.
    long_.reset();
}

} // namespace qvlink
