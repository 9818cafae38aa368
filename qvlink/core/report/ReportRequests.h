#pragma once
// The request packets of a report connection: fixed 7531-byte blocks whose byte 0 is the
// opcode; every byte a request does not name is zero.
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/transport/RequestPackets.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// The largest page data asked for with page, search and index page requests.
inline constexpr std::uint16_t kPageDataWanted = 64000;

namespace reportop {
inline constexpr std::uint8_t kIndexDescriptors = 2;
inline constexpr std::uint8_t kOpenIndex = 3;
inline constexpr std::uint8_t kGetPage = 4;
inline constexpr std::uint8_t kNextPage = 5;
inline constexpr std::uint8_t kPrevPage = 6;
inline constexpr std::uint8_t kLastPage = 7;
inline constexpr std::uint8_t kTextSearch = 9;
inline constexpr std::uint8_t kIndexList = 10;
inline constexpr std::uint8_t kClose = 11;
inline constexpr std::uint8_t kIndexPage = 26;
inline constexpr std::uint8_t kIndexListEx = 30;
inline constexpr std::uint8_t kPing = 40;
inline constexpr std::uint8_t kGetAnnotation = 103;  // 'g'
inline constexpr std::uint8_t kSaveAnnotation = 104; // 'h'
inline constexpr std::uint8_t kDeleteAnnotation = 105;
inline constexpr std::uint8_t kDownloadOverlay = 106;
inline constexpr std::uint8_t kFileInfo = 111; // 'o'
inline constexpr std::uint8_t kAnnotatedPages = 113;
inline constexpr std::uint8_t kOpen = 151;
inline constexpr std::uint8_t kExpTempList = 154;
inline constexpr std::uint8_t kExpTempDef = 155;
inline constexpr std::uint8_t kExpTempDelete = 156;
inline constexpr std::uint8_t kDownloadPdfPage = 159;
inline constexpr std::uint8_t kDownloadPdfVersion = 160;
inline constexpr std::uint8_t kDownloadEmailFile = 165;
inline constexpr std::uint8_t kEmailFile = 166;
inline constexpr std::uint8_t kCommandSecurityLan = 168;
inline constexpr std::uint8_t kPdfRangeEmailFile = 180;
inline constexpr std::uint8_t kReportIsPdf = 181;
inline constexpr std::uint8_t kCommandSecurityRemote = 182;
} // namespace reportop

// File types of request 111 and of the downloads.
namespace filetype {
inline constexpr std::int32_t Overlay = 106;
inline constexpr std::int32_t PdfPage = 159;
inline constexpr std::int32_t PdfVersion = 160;
inline constexpr std::int32_t EmailFile = 165;
} // namespace filetype

// Index page modes (request 26) and index list modes (requests 10 and 30).
namespace indexmode {
inline constexpr std::uint8_t PageAt = 55;
inline constexpr std::uint8_t PageFirst = 56;
inline constexpr std::uint8_t PageNext = 57;
inline constexpr std::uint8_t PagePrev = 58;
inline constexpr std::uint8_t PageLast = 59;
inline constexpr std::uint8_t ListAt = 50;
inline constexpr std::uint8_t ListPrev = 51;
inline constexpr std::uint8_t ListNext = 52;
inline constexpr std::uint8_t ListFirst = 53;
inline constexpr std::uint8_t ListLast = 54;
} // namespace indexmode

// Slot limits of the packet.
inline constexpr std::size_t kMaxSearchText = 80;
inline constexpr std::size_t kMaxAnnotationText = 7526;
inline constexpr std::size_t kMaxCriteria = 139;  // requests 10 and 26
inline constexpr std::size_t kMaxCriteriaEx = 20; // request 30
// Page numbers with notes asked for at a time (request 113).
inline constexpr std::int32_t kAnnotatedPagesWanted = 1000;

namespace reportrq {

// Each builder gives the packet, or nothing when an argument does not fit its slot: a
// text too long for its field with its terminator, a note or search text over its limit,
// more criteria than the packet holds.
using Request = std::optional<IPC_RQ_PACKET>;
using Criteria = std::vector<CSearchFieldCriteria>;

// A packet with only its opcode set.
IPC_RQ_PACKET bare(std::uint8_t opcode);
// Opcode and the 16-bit report handle at offset 1 (index descriptors, close).
IPC_RQ_PACKET withHandle(std::uint8_t opcode, std::int16_t handle);

Request open(std::string_view profile, std::uint32_t version, bool openFlag,
             std::uint32_t clientId);
IPC_RQ_PACKET openIndex(std::int16_t handle, std::uint16_t indexNumber);
// Requests 4 to 7; the page number is sent only with request 4.
IPC_RQ_PACKET page(std::uint8_t opcode, std::int16_t handle, std::uint32_t pageNumber = 0);
// The same request written over `into`, a packet that holds nothing but zeros or another
// page request: every byte a page request names is written, the rest left as it is.
void page(IPC_RQ_PACKET& into, std::uint8_t opcode, std::int16_t handle,
          std::uint32_t pageNumber = 0);
Request textSearch(std::int16_t handle, std::string_view text, std::uint16_t forward,
                   std::uint16_t caseSensitive, std::uint32_t startPage, std::uint32_t endPage,
                   std::uint16_t column, std::uint16_t length);
// Without a criteria list (null) the packet says so and carries none.
Request indexPage(std::int16_t handle, std::uint32_t position, std::uint8_t mode,
                  std::uint16_t currentIndex, const Criteria* criteria);
Request indexList(std::int16_t handle, std::uint16_t indexNumber, std::uint8_t mode,
                  const Criteria& criteria);
Request indexListEx(std::int16_t handle, std::uint16_t indexNumber, std::uint8_t mode,
                    const Criteria* criteria, std::uint16_t largest);
IPC_RQ_PACKET ping(std::uint16_t value);
Request saveAnnotation(std::string_view text);
IPC_RQ_PACKET annotatedPages(std::int32_t startPage);
Request expTempList(std::string_view userId, std::int32_t count, std::string_view startName);
// Requests 155 and 156.
Request expTempByName(std::uint8_t opcode, std::string_view templateName);
IPC_RQ_PACKET commandSecurity(bool lanClient);
// Request 111 and the downloads 106, 159, 160 and 165.
Request fileRequest(std::uint8_t opcode, std::string_view name, std::int32_t fileType);
Request emailFile(bool pdf, std::int32_t fitToPage, std::int32_t landscape, std::int32_t overlay,
                  std::string_view pageRange);
Request pdfRangeEmailFile(std::string_view pageRange, std::int32_t lanClient);

} // namespace reportrq
} // namespace qvlink
