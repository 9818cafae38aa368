/*
 * Fills fixed-offset request blocks for a report connection and hands each back complete, or hands
 * back nothing where an argument does not fit. Builders with checked arguments write through a
 * local wrapper that remembers a refusal, so one oversize argument voids the whole packet although
 * the writes after it still run. The finished block is moved out at the end, which makes a wrapper
 * good for one packet. Page requests can also be written straight over a packet the caller keeps.
 */
#include "qvlink/core/report/ReportRequests.h"

namespace qvlink::reportrq {

namespace {

// Texts go as the records want them, with their terminator; one that would have to be
// cut is refused, so that a long name never turns into a request for another one.
class Packet {
public:
    explicit Packet(std::uint8_t opcode) : p_(opcode) {}

    Packet& text(std::size_t offset, std::size_t width, std::string_view s)
    {
        // One byte of the width is kept for the terminator: a width of 8 takes seven characters
        // and refuses eight.
        if (s.size() >= width)
            refused_ = true;
        else
            w().text(offset, width, s);
        return *this;
    }
    Packet& criteria(std::size_t countAt, std::size_t listAt, const Criteria& list,
                     std::size_t slots)
    {
        // The check comes before any write, and with at most 139 slots the count always fits its
        // 16 bits.
        if (list.size() > slots) {
            refused_ = true;
            return *this;
        }
        w().u16(countAt, static_cast<std::uint16_t>(list.size()));
        encodeSearchCriteria(w(), listAt, list);
        return *this;
    }
    WireWriter& w() { return p_.Fields(); }

    // Skips the refusal check, so it suits only builders that write plain numbers; one that calls
    // text() or criteria() must end with request().
    IPC_RQ_PACKET take() { return std::move(p_); }
    Request request()
    {
        if (refused_ || !p_.Bytes()) return std::nullopt;
        return std::move(p_);
    }

private:
    IPC_RQ_PACKET p_;
    bool refused_ = false;
};

// Handle and the largest page data wanted lead the page, search and index page requests.
void writePageHead(WireWriter& w, std::int16_t handle)
{
    w.i16(1, handle);
    w.u16(3, kPageDataWanted);
}

Packet pageHead(std::uint8_t opcode, std::int16_t handle)
{
    Packet p(opcode);
    writePageHead(p.w(), handle);
    return p;
}

// Requests 10 and 30 share their head: handle, index number, mode, count, criteria.
Packet indexListHead(std::uint8_t opcode, std::int16_t handle, std::uint16_t indexNumber,
                     std::uint8_t mode, const Criteria& criteria, std::size_t slots)
{
    Packet p(opcode);
    p.w().i16(1, handle);
    p.w().u16(3, indexNumber);
    p.w().u8(5, mode);
    p.criteria(6, 8, criteria, slots);
    return p;
}

} // namespace

IPC_RQ_PACKET bare(std::uint8_t opcode)
{
    return IPC_RQ_PACKET(opcode);
}

IPC_RQ_PACKET withHandle(std::uint8_t opcode, std::int16_t handle)
{
    Packet p(opcode);
    p.w().i16(1, handle);
    return p.take();
}

Request open(std::string_view profile, std::uint32_t version, bool openFlag, std::uint32_t clientId)
{
    Packet p(reportop::kOpen);
    // The field covers offsets 1 to 8, so the version follows directly at 9.
    p.text(1, 8, profile);
    p.w().u32(9, version);
    p.w().ch(13, openFlag ? 'Y' : 'N');
    p.w().u32(15, clientId);
    return p.request();
}

IPC_RQ_PACKET openIndex(std::int16_t handle, std::uint16_t indexNumber)
{
    Packet p(reportop::kOpenIndex);
    p.w().i16(1, handle);
    p.w().u16(3, indexNumber);
    return p.take();
}

IPC_RQ_PACKET page(std::uint8_t opcode, std::int16_t handle, std::uint32_t pageNumber)
{
    IPC_RQ_PACKET p(opcode);
    page(p, opcode, handle, pageNumber);
    return p;
}

void page(IPC_RQ_PACKET& into, std::uint8_t opcode, std::int16_t handle, std::uint32_t pageNumber)
{
    WireWriter& w = into.Fields();
    // A reused packet still holds the opcode of its last request, so it is written again here. The
    // page field is rewritten for the same reason: request 5 after request 4 for page 12 puts zero
    // over the 12.
    w.u8(0, opcode);
    writePageHead(w, handle);
    // Only a request for a page by number carries one; the others leave the field zero.
    w.u32(5, opcode == reportop::kGetPage ? pageNumber : 0);
}

Request textSearch(std::int16_t handle, std::string_view text, std::uint16_t forward,
                   std::uint16_t caseSensitive, std::uint32_t startPage, std::uint32_t endPage,
                   std::uint16_t column, std::uint16_t length)
{
    Packet p = pageHead(reportop::kTextSearch, handle);
    // 80 characters and the terminator fill offsets 5 to 85, right up to the next field at 86.
    p.text(5, kMaxSearchText + 1, text);
    p.w().u16(86, forward);
    p.w().u16(88, caseSensitive);
    p.w().u32(90, startPage);
    p.w().u32(94, endPage);
    p.w().u16(98, column);
    p.w().u16(100, length);
    return p.request();
}

Request indexPage(std::int16_t handle, std::uint32_t position, std::uint8_t mode,
                  std::uint16_t currentIndex, const Criteria* criteria)
{
    Packet p = pageHead(reportop::kIndexPage, handle);
    // The position counts only for PageAt; the other modes send zero whatever the caller passed.
    p.w().u32(5, mode == indexmode::PageAt ? position : 0);
    p.w().u8(9, mode);
    if (criteria) {
        // The byte at 10 says that a criteria block follows. The block has the layout of the index
        // list head moved on by 10: handle at 11, index number at 13, mode at 15, count at 16,
        // list at 18.
        p.w().u8(10, 1);
        p.w().i16(11, handle);
        p.w().u16(13, currentIndex);
        p.w().u8(15, mode);
        p.criteria(16, 18, *criteria, kMaxCriteria);
    }
    return p.request();
}

Request indexList(std::int16_t handle, std::uint16_t indexNumber, std::uint8_t mode,
                  const Criteria& criteria)
{
    return indexListHead(reportop::kIndexList, handle, indexNumber, mode, criteria, kMaxCriteria)
        .request();
}

Request indexListEx(std::int16_t handle, std::uint16_t indexNumber, std::uint8_t mode,
                    const Criteria* criteria, std::uint16_t largest)
{
    // A null list goes out as a count of zero, whereas indexPage leaves its whole block out.
    static const Criteria none;
    Packet p = indexListHead(reportop::kIndexListEx, handle, indexNumber, mode,
                             criteria ? *criteria : none, kMaxCriteriaEx);
    // This field sits behind the list, which starts at 8. That leaves the list 1080 bytes, or 54
    // for each of its 20 slots, so raising the slot limit would run into it.
    p.w().u16(1088, largest);
    return p.request();
}

IPC_RQ_PACKET ping(std::uint16_t value)
{
    Packet p(reportop::kPing);
    p.w().u16(1, value);
    return p.take();
}

Request saveAnnotation(std::string_view text)
{
    // The text starts at 5 in a block of 7531 bytes, so 7526 fill it to the end. No terminator is
    // needed because the length goes ahead of the text.
    if (text.size() > kMaxAnnotationText) return std::nullopt;
    Packet p(reportop::kSaveAnnotation);
    p.w().i32(1, static_cast<std::int32_t>(text.size()));
    p.w().bytes(5, text);
    return p.request();
}

IPC_RQ_PACKET annotatedPages(std::int32_t startPage)
{
    Packet p(reportop::kAnnotatedPages);
    p.w().i32(1, startPage);
    p.w().i32(5, kAnnotatedPagesWanted);
    return p.take();
}

Request expTempList(std::string_view userId, std::int32_t count, std::string_view startName)
{
    Packet p(reportop::kExpTempList);
    p.text(1, 9, userId);
    p.w().i32(10, 1);
    p.w().i32(14, count);
    p.text(18, 31, startName);
    return p.request();
}

Request expTempByName(std::uint8_t opcode, std::string_view templateName)
{
    Packet p(opcode);
    p.text(1, 31, templateName);
    return p.request();
}

IPC_RQ_PACKET commandSecurity(bool lanClient)
{
    return bare(lanClient ? reportop::kCommandSecurityLan : reportop::kCommandSecurityRemote);
}

Request fileRequest(std::uint8_t opcode, std::string_view name, std::int32_t fileType)
{
    Packet p(opcode);
    // A name of 253 characters and its terminator end just before the type at 255. A longer one
    // yields no request, which is why GetPdfPage cuts its local name first.
    p.text(1, 254, name);
    p.w().i32(255, fileType);
    return p.request();
}

Request emailFile(bool pdf, std::int32_t fitToPage, std::int32_t landscape, std::int32_t overlay,
                  std::string_view pageRange)
{
    Packet p(reportop::kEmailFile);
    p.text(1, 254, pdf ? "PDF" : "text");
    p.text(255, 50, pageRange);
    p.w().i32(305, fitToPage);
    p.w().i32(309, landscape);
    p.w().i32(313, overlay);
    return p.request();
}

Request pdfRangeEmailFile(std::string_view pageRange, std::int32_t lanClient)
{
    Packet p(reportop::kPdfRangeEmailFile);
    // The range keeps the offset it has in emailFile; the three numbers that request puts at 305
    // to 316 stay zero here.
    p.text(255, 50, pageRange);
    p.w().i32(317, lanClient);
    return p.request();
}

} // namespace qvlink::reportrq
