/*
 * Derives two properties of a reply from the request alone, so refusals can be framed and counted
 * without a handler having run.
 */
#include "testserver/ReplyForm.h"

#include "testserver/CatalogueHandlers.h"

namespace testserver {

qvlink::FrameForm replyForm(Port port, std::uint8_t opcode)
{
    using namespace reportfiles;
    // The port picks the set of opcodes, as the same number can mean different requests on the two
    // ports.
    const bool download =
        port == Port::Logon
            ? opcode == cataloguerq::kDownload || opcode == cataloguerq::kCustomScript
            : opcode == kOverlay || opcode == kPdfPage || opcode == kPdfVersion ||
                  opcode == kEmailDownload;
    return download ? qvlink::FrameForm::Long : qvlink::FrameForm::Short;
}

bool answeredTwice(const Request& request)
{
    constexpr std::uint8_t kRecycleReport = 13;
    constexpr std::uint8_t kImportFile = 15;
    if (request.port != Port::Logon) return false;
    if (request.opcode == kRecycleReport) return true;
    // The chunk's second flag marks the last.
    return request.opcode == kImportFile && request.fields().size() >= 8 &&
           request.reader().i32(4) == 1;
}

} // namespace testserver
