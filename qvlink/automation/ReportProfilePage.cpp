/*
 * Appends code-page rows to NameRows, name before description, recording two ends per row as the
 * UTF-16 overload does.
 */
#include "qvlink/automation/ReportProfilePage.h"

#include "platform/win/CodePage.h"

namespace qvlink {

void NameRows::add(std::string_view ansiName, std::string_view ansiDescription)
{
    for (const std::string_view text : {ansiName, ansiDescription}) {
        const std::size_t at = texts_.size();
        // One UTF-16 unit is reserved per input byte.
        texts_.resize(at + text.size());
        win::ansiToUtf16(text, texts_.data() + at);
        end();
    }
}

} // namespace qvlink
