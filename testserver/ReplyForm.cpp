#include "testserver/ReplyForm.h"

#include "testserver/CatalogueHandlers.h"

namespace testserver {

qvlink::FrameForm replyForm(Port port, std::uint8_t opcode)
{
    using namespace reportfiles;
    const bool download =
        port == Port::Logon
            ? opcode == cataloguerq::kDownload || opcode == cataloguerq::kCustomScript
            : opcode == kOverlay || opcode == kPdfPage || opcode == kPdfVersion ||
                  opcode == kEmailDownload;
    return download ? qvlink::FrameForm::Long : qvlink::FrameForm::Short;
}

} // namespace testserver
