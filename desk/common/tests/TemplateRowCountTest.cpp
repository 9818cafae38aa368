// A template's header and footer row counts are short numbers: a count they cannot hold is
// refused whole by every write, never cut to what fits.
#include "desk/common/tests/FakeExportTemplate.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/HandleAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace desk::test {
namespace {

// Puts each case through both writes, writeNumber and writeValue, on a fresh fake template, and
// checks the answer as well as the number left in the entry, so a write that reports a refusal yet
// stores a cut count still fails.
TEST(TemplateRowCountTest, ACountTheTemplateCannotHoldIsRefusedWhole)
{
    const struct {
        const char* what;
        ExportTemplateNumber which;
        std::int32_t value;
        bool written;
    } cases[] = {
        {"header rows that fit", ExportTemplateNumber::HeaderRows, 7, true},
        {"header rows past a short", ExportTemplateNumber::HeaderRows, 70000, false},
        {"footer rows that fit", ExportTemplateNumber::FooterRows, -2, true},
        {"footer rows below a short", ExportTemplateNumber::FooterRows, -40000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto entry = std::make_shared<FakeTemplateEntry>();
        // Neither start value equals a case's value or its low 16 bits (70000 would be cut to
        // 4464, -40000 to 25536), so a cut count shows.
        entry->headerRows = 3;
        entry->footerRows = 4;
        const auto made = com::makeObject<FakeExportTemplate>(entry);
        const ExportTemplateHandle handle =
            handleOf(static_cast<qvlink::IExportTemplate*>(made.get()));
        // A reference, so it follows the entry through both writes and the reset between them.
        const std::int16_t& stored =
            c.which == ExportTemplateNumber::HeaderRows ? entry->headerRows : entry->footerRows;
        const std::int16_t before = stored;
        EXPECT_EQ(writeNumber(handle, c.which, c.value), c.written);
        EXPECT_EQ(stored, c.written ? c.value : before);
        // Without this reset the 7 left by writeNumber would satisfy the last check even if
        // writeValue stored nothing.
        entry->headerRows = 3;
        entry->footerRows = 4;
        EXPECT_EQ(writeValue(handle, c.which, c.value).answered(), c.written);
        EXPECT_EQ(stored, c.written ? c.value : before);
    }
}

} // namespace
} // namespace desk::test
