#pragma once
// What a handler answers: the frames to send, in order. A final reply is one frame whose
// data begins with the Header (kind 2, the echoed opcode, the status); progress replies
// (kind 4) may come before it, each after a pause. While it sends a multi-frame reply the
// server watches for the client's cancel packet and then ends the request with a final
// reply that echoes opcode 12, unless the reply says it ignores cancelling.
//
// A frame's data may end in bytes the server keeps elsewhere (a page it serves again): they
// are sent from where they lie, held alive by the frame until it is sent, not copied into it.
#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/transport/ReplyPacket.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver {

struct Frame {
    Frame() = default;
    Frame(qvlink::FrameForm form, std::string data, std::chrono::milliseconds pauseBefore = {})
        : form(form), data(std::move(data)), pauseBefore(pauseBefore)
    {
    }

    qvlink::FrameForm form = qvlink::FrameForm::Short;
    std::string data; // reply data: Header first
    std::chrono::milliseconds pauseBefore{0};
    // The rest of the reply data after `data`: bytes kept by `keeper`, which lasts as long
    // as the frame does. Empty for most frames.
    std::string_view kept;
    std::shared_ptr<const void> keeper;
    // Bytes free right in front of `kept`, which the frame's sender may write (its header
    // and `data`, so that the frame leaves as one span); empty when there are none.
    std::span<char> roomBeforeKept;

    // `bytes`, where `holder` keeps them, become the end of the frame's data; `room` is what
    // `holder` leaves free right in front of them, if anything.
    void endWithKept(std::string_view bytes, std::shared_ptr<const void> holder,
                     std::span<char> room = {})
    {
        kept = bytes;
        keeper = std::move(holder);
        roomBeforeKept = room;
    }
    // The whole reply data in one string.
    [[nodiscard]] std::string whole() const { return std::string(data).append(kept); }
};

struct Reply {
    std::vector<Frame> frames; // none: nothing is sent
    bool honoursCancel = true;

    static std::string data(std::uint8_t kind, std::uint8_t opcode, std::uint16_t status,
                            std::string_view body)
    {
        return qvlink::Header{kind, opcode, status}.Encode().append(body);
    }
    // The final reply to `opcode`.
    static Reply final(std::uint8_t opcode, std::uint16_t status = 0, std::string_view body = {},
                       qvlink::FrameForm form = qvlink::FrameForm::Short)
    {
        Reply r;
        r.frames.push_back({form, data(qvlink::kFinalReply, opcode, status, body), {}});
        return r;
    }
    static Reply none() { return {}; }
    // A progress reply before the frames already held (the final one last).
    Reply& progressBefore(std::uint8_t opcode, std::string_view body,
                          std::chrono::milliseconds pause)
    {
        const auto at = frames.empty() ? frames.end() : frames.end() - 1;
        frames.insert(at, Frame{frames.empty() ? qvlink::FrameForm::Short : frames.back().form,
                                data(qvlink::kProgressReply, opcode, 0, body), pause});
        return *this;
    }
    // Every frame in `form`.
    Reply& inForm(qvlink::FrameForm form)
    {
        for (Frame& frame : frames)
            frame.form = form;
        return *this;
    }
    // Another frame after the ones held (further download chunks).
    Reply& then(Frame frame)
    {
        frames.push_back(std::move(frame));
        return *this;
    }
};

} // namespace testserver
