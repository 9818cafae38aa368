#pragma once
// The frame form of every reply to a request. The request fixes it: the file and script
// downloads are answered in the long form, refusals and cancels included, all other
// requests in the short form. A refusal in the wrong form would be read as a header with
// an absurd length and cost the client its connection.
#include "testserver/Port.h"
#include "testserver/Request.h"

#include "qvlink/core/transport/ReplyFrame.h"

#include <cstdint>

namespace testserver {

// The downloads of the report-server port (the catalogue's are in CatalogueHandlers.h).
namespace reportfiles {
inline constexpr std::uint8_t kOverlay = 106;
inline constexpr std::uint8_t kPdfPage = 159;
inline constexpr std::uint8_t kPdfVersion = 160;
inline constexpr std::uint8_t kEmailDownload = 165;
} // namespace reportfiles

qvlink::FrameForm replyForm(Port port, std::uint8_t opcode);

// Whether the request is answered twice (taken, then the outcome): a recycle, and an
// import's last chunk. Refusals are too, also those no handler sees (a logon the server has
// ended, a fault's status): the client waits for the second reply whoever refuses.
bool answeredTwice(const Request& request);

} // namespace testserver
