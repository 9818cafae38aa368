#pragma once
// Reply data: the bytes of one frame, received into a buffer that the caller owns. It
// begins with the 4-byte Header: the kind (2 final, 4 progress: more frames follow), the
// echoed opcode (12 when the server ended the request because it was cancelled) and the
// 16-bit status.
#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/wire/WireReader.h"

#include "platform/win/SocketStatus.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

inline constexpr std::uint8_t kFinalReply = 2;
inline constexpr std::uint8_t kProgressReply = 4;
// The status a request method reports for a transport failure (and for a reply that is
// not the final reply to its request).
inline constexpr std::uint16_t kTransportFailureStatus = 3;

struct Header {
    static constexpr std::size_t kSize = 4;

    std::uint8_t kind = 0;
    std::uint8_t opcode = 0;
    std::uint16_t status = 0;

    // All zero when the data is shorter than a header.
    static Header Decode(std::string_view replyData);
    std::string Encode() const;
};

class IPC_RS_PACKET {
public:
    // Room in front of the buffer for the frame header the reply comes in, so that a frame
    // is received, header and data, into one span with a plain receive call (a scattered one
    // costs the kernel noticeably more per reply). Its bytes are scratch, never reply data.
    static constexpr std::size_t kFrameRoom = 8;
    static_assert(kFrameRoom >= frameHeaderSize(FrameForm::Long));

    // The buffer is left unfilled: every request makes one, and only the bytes a frame
    // brings are ever read.
    explicit IPC_RS_PACKET(std::size_t capacity = kShortReplyLimit)
        : buffer_(std::make_unique_for_overwrite<char[]>(kFrameRoom + capacity)),
          capacity_(capacity)
    {
    }

    // Capacity() bytes, with kFrameRoom bytes free in front of them.
    char* Buffer() { return buffer_.get() + kFrameRoom; }
    std::size_t Capacity() const { return capacity_; }
    // How many bytes of the buffer the last frame filled.
    void SetLength(std::size_t length) { length_ = length < Capacity() ? length : Capacity(); }
    std::size_t Length() const { return length_; }

    std::string_view Data() const { return {buffer_.get() + kFrameRoom, length_}; }
    Header GetHeader() const { return Header::Decode(Data()); }
    // Reads fields at offsets counted from the Header, checked against the bytes received.
    WireReader Reader() const { return WireReader(Data()); }

private:
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
};

// The final reply to `opcode`, with status 0.
bool SuccessfulReply(std::uint8_t opcode, const Header& header);

// The status a request method reports for a transaction that ended with `received`:
// 0 when SuccessfulReply accepts the reply, the server's status when the final reply to
// `opcode` refuses it, and 3 for a transport failure or for any other reply (one that is
// not final or echoes another opcode is never taken for success).
[[nodiscard]] std::uint16_t ReplyStatus(std::uint8_t opcode, win::SocketStatus received,
                                        const IPC_RS_PACKET& reply);

} // namespace qvlink
