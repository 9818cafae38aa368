/*
 * Builds the request packets of the report connection as byte strings. Each builder starts from a
 * packet of fixed size with the opcode in byte 0 and writes its arguments at fixed offsets behind
 * it. Builders that return an optional give nothing when a text or criteria list does not fit, so
 * callers must test the result before sending.
 */
#include "core/ReportRequests.h"

#include "core/WireWriter.h"

namespace qvlink::reportrq {

namespace {

WireWriter packet(std::uint8_t opcode)
{
    WireWriter w(kReportPacketSize);
    w.u8(0, opcode);
    return w;
}

// The criteria must be a whole number of fixed-size entries and no more than the request has
// slots. An empty list passes and counts as zero.
bool criteriaFit(std::string_view criteria, std::size_t slots)
{
    return criteria.size() % kCriterionSize == 0 && criteria.size() / kCriterionSize <= slots;
}

// Call this after criteriaFit: the division drops an incomplete last entry and the cast keeps just
// 16 bits.
std::uint16_t criteriaCount(std::string_view criteria)
{
    return static_cast<std::uint16_t>(criteria.size() / kCriterionSize);
}

// Requests 10 and 30 share their head: handle, index number, mode, count, criteria.
WireWriter indexListHead(std::uint8_t opcode, std::int16_t handle, std::uint16_t indexNumber,
                         std::uint8_t mode, std::string_view criteria)
{
    WireWriter w = packet(opcode);
    w.i16(1, handle);
    w.u16(3, indexNumber);
    w.u8(5, mode);
    w.u16(6, criteriaCount(criteria));
    // Nothing is checked here; indexList and indexListEx test the criteria against their own
    // limits before calling.
    w.bytes(8, criteria);
    return w;
}

} // namespace

std::string bare(std::uint8_t opcode) { return packet(opcode).take(); }

std::string withHandle(std::uint8_t opcode, std::int16_t handle)
{
    WireWriter w = packet(opcode);
    w.i16(1, handle);
    return w.take();
}

std::string open(std::string_view profile, std::uint32_t version, bool openFlag,
                 std::uint32_t clientId)
{
    WireWriter w = packet(reportop::Open);
    w.text(1, 8, profile);
    w.u32(9, version);
    // The flag travels as a letter, not as 0 or 1. Byte 14 behind it is left unwritten, and the
    // client id starts at 15.
    w.ch(13, openFlag ? 'Y' : 'N');
    w.u32(15, clientId);
    return w.take();
}

std::string openIndex(std::int16_t handle, std::uint16_t indexNumber)
{
    WireWriter w = packet(reportop::OpenIndex);
    w.i16(1, handle);
    w.u16(3, indexNumber);
    return w.take();
}

std::string page(std::uint8_t opcode, std::int16_t handle, std::uint32_t pageNumber)
{
    WireWriter w = packet(opcode);
    w.i16(1, handle);
    w.u16(3, kPageDataWanted);
    // For other opcodes the pageNumber argument is ignored and the bytes from offset 5 stay
    // unwritten.
    if (opcode == reportop::GetPage) w.u32(5, pageNumber);
    return w.take();
}

std::optional<std::string> textSearch(std::int16_t handle, std::string_view text,
                                      std::uint16_t forward, std::uint16_t caseSensitive,
                                      std::uint32_t startPage, std::uint32_t endPage,
                                      std::uint16_t column, std::uint16_t length)
{
    // Too long a text is refused rather than cut, since a shortened one would find other places
    // than those asked for.
    if (text.size() > kMaxSearchText) return std::nullopt;
    WireWriter w = packet(reportop::TextSearch);
    w.i16(1, handle);
    w.u16(3, kPageDataWanted);
    // The field is one byte wider than the longest accepted text, which leaves room for a
    // terminator.
    w.text(5, kMaxSearchText + 1, text);
    w.u16(86, forward);
    w.u16(88, caseSensitive);
    w.u32(90, startPage);
    w.u32(94, endPage);
    w.u16(98, column);
    w.u16(100, length);
    return w.take();
}

std::optional<std::string> indexPage(std::int16_t handle, std::uint32_t position,
                                     std::uint8_t mode, bool hasCriteria,
                                     std::uint16_t currentIndex, std::string_view criteria)
{
    // Done before the check, so that criteria passed along with hasCriteria false can neither fail
    // the request nor be counted or sent.
    if (!hasCriteria) criteria = {};
    if (!criteriaFit(criteria, kMaxCriteria)) return std::nullopt;
    WireWriter w = packet(reportop::IndexPage);
    w.i16(1, handle);
    w.u16(3, kPageDataWanted);
    // The position matters just for PageAt; in other modes 0 is sent whatever the caller passed.
    w.u32(5, mode == indexmode::PageAt ? position : 0);
    w.u8(9, mode);
    w.u8(10, hasCriteria ? 1 : 0);
    // With criteria, the handle and mode are repeated in a second head at offsets 11 to 15,
    // together with the current index. The count at 16 is written in both cases and is 0 without
    // criteria.
    if (hasCriteria) {
        w.i16(11, handle);
        w.u16(13, currentIndex);
        w.u8(15, mode);
    }
    w.u16(16, criteriaCount(criteria));
    w.bytes(18, criteria);
    return w.take();
}

std::optional<std::string> indexList(std::int16_t handle, std::uint16_t indexNumber,
                                     std::uint8_t mode, std::string_view criteria)
{
    if (!criteriaFit(criteria, kMaxCriteria)) return std::nullopt;
    return indexListHead(reportop::IndexList, handle, indexNumber, mode, criteria).take();
}

std::optional<std::string> indexListEx(std::int16_t handle, std::uint16_t indexNumber,
                                       std::uint8_t mode, std::string_view criteria,
                                       std::uint16_t largest)
{
    // This request has a slot limit of its own, so criteria accepted here may be refused by
    // indexList, or the other way round.
    if (!criteriaFit(criteria, kMaxCriteriaEx)) return std::nullopt;
    WireWriter w = indexListHead(reportop::IndexListEx, handle, indexNumber, mode, criteria);
    // The offset is fixed and does not move with the number of criteria sent.
    w.u16(1088, largest);
    return w.take();
}

std::string ping(std::uint16_t value)
{
    WireWriter w = packet(reportop::Ping);
    w.u16(1, value);
    return w.take();
}

std::optional<std::string> saveAnnotation(std::string_view text)
{
    if (text.size() > kMaxAnnotationText) return std::nullopt;
    WireWriter w = packet(reportop::SaveAnnotation);
    // The length goes in front and the text follows as raw bytes. The check above bounds the size
    // before it is narrowed to 32 bits.
    w.i32(1, static_cast<std::int32_t>(text.size()));
    w.bytes(5, text);
    return w.take();
}

std::string annotatedPages(std::int32_t startPage)
{
    WireWriter w = packet(reportop::AnnotatedPages);
    w.i32(1, startPage);
    w.i32(5, 1000);
    return w.take();
}

std::string expTempList(std::string_view userId, std::int32_t count, std::string_view startName)
{
    WireWriter w = packet(reportop::ExpTempList);
    w.text(1, 9, userId);
    w.i32(10, 1);
    w.i32(14, count);
    w.text(18, 31, startName);
    return w.take();
}

std::string expTempByName(std::uint8_t opcode, std::string_view templateName)
{
    WireWriter w = packet(opcode);
    w.text(1, 31, templateName);
    return w.take();
}

std::string commandSecurity(bool lanClient)
{
    return bare(lanClient ? reportop::CommandSecurityLan : reportop::CommandSecurityRemote);
}

std::string fileRequest(std::uint8_t opcode, std::string_view name, std::int32_t fileType)
{
    WireWriter w = packet(opcode);
    // The name's 254 bytes from offset 1 end exactly where the file type begins.
    w.text(1, 254, name);
    w.i32(255, fileType);
    return w.take();
}

std::string emailFile(bool pdf, std::int32_t fitToPage, std::int32_t landscape,
                      std::int32_t overlay, std::string_view pageRange)
{
    WireWriter w = packet(reportop::EmailFile);
    w.text(1, 254, pdf ? "PDF" : "text");
    // The page range fills 50 bytes up to 305, where three 4-byte options follow, ending at 317.
    w.text(255, 50, pageRange);
    w.i32(305, fitToPage);
    w.i32(309, landscape);
    w.i32(313, overlay);
    return w.take();
}

std::string pdfRangeEmailFile(std::string_view pageRange, std::int32_t lanClient)
{
    WireWriter w = packet(reportop::PdfRangeEmailFile);
    // The page range sits at the same offset as in emailFile, while the LAN flag comes behind that
    // request's three options, which are not written here.
    w.text(255, 50, pageRange);
    w.i32(317, lanClient);
    return w.take();
}

} // namespace qvlink::reportrq
