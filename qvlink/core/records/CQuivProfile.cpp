#include "qvlink/core/records/CQuivProfile.h"

#include "qvlink/core/wire/TrimRight.h"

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

namespace {

// Up to the first NUL, as WireReader::text reads it; a plain loop, as the fields are short.
template <std::size_t Width> std::size_t textLength(const char* field)
{
    std::size_t n = 0;
    while (n < Width && field[n] != '\0')
        ++n;
    return n;
}

} // namespace

CQuivProfile::CQuivProfile(std::string_view name, std::string_view description)
{
    set(trimmedRight(name), description);
}

CQuivProfile::CQuivProfile(const ReportProfileRecord& record)
    : CQuivProfile(record.name, record.description)
{
}

CQuivProfile::CQuivProfile(WireRecord record)
{
    std::memcpy(texts_.data(), record.bytes, R::Size);
    const std::string_view name =
        trimmedRight(std::string_view(record.bytes, textLength<R::NameWidth>(record.bytes)));
    nameSize_ = static_cast<std::uint8_t>(name.size());
    descriptionSize_ =
        static_cast<std::uint8_t>(textLength<R::DescriptionWidth>(record.bytes + R::NameWidth));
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
    if (name.size() > R::NameWidth || description.size() > R::DescriptionWidth) {
        // Made whole before the texts it replaces go.
        long_ = std::make_shared<const LongTexts>(
            LongTexts{std::string(name), std::string(description)});
        return;
    }
    // Either text may lie in texts_ already, in its own place.
    if (!name.empty()) std::memmove(texts_.data(), name.data(), name.size());
    if (!description.empty())
        std::memmove(texts_.data() + R::NameWidth, description.data(), description.size());
    nameSize_ = static_cast<std::uint8_t>(name.size());
    descriptionSize_ = static_cast<std::uint8_t>(description.size());
    long_.reset();
}

} // namespace qvlink
