#pragma once
// The socket of one connection to a server: framed replies and TransactMsg, the one
// request/reply exchange of every server request, with progress replies and cancelling.
//
// A frame that cannot be read whole (the peer closed or failed in the middle of it, its
// marker is wrong, it is larger than the caller's buffer, or a receive time limit ran
// out) closes the connection: the rest of that frame would otherwise be read as the next
// reply. So does a progress reply that comes after the request's time limit has passed.
// A frame shorter than a reply header is a transport failure.
//
// A frame is read with a single receive call when it has arrived whole: the header, the
// data straight into the caller's buffer, and whatever follows it into the socket's own
// receive buffer, where the next read finds it. Into a reply packet, which has room for the
// header in front of its buffer, that call is a plain receive of header and data in one
// span; whatever follows the frame there is moved to the socket's buffer. Closing drops
// what that buffer holds.
#include "qvlink/core/transport/CQuivSocket.h"
#include "qvlink/core/transport/CRequestState.h"
#include "qvlink/core/transport/ReceiveBuffer.h"
#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/transport/ReplyPacket.h"
#include "qvlink/core/transport/RequestPackets.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace qvlink {

// Called after every progress reply of a transaction: non-zero goes on, 0 cancels.
using ProgressFn = std::function<int()>;

class CQuivClientSocket final : public CQuivSocket {
public:
    using CQuivSocket::CQuivSocket;

    // Create, blocking mode and connect with retries, in that order; a failure carries
    // the Windows Sockets error of the step that failed and leaves no socket.
    SocketStatus ConnectTo(const std::string& host, std::uint16_t port);

    // Reply data of the next short (long) frame into `buffer`, at most `size` bytes: the
    // byte count.
    virtual SocketStatus Receive(char* buffer, std::size_t size, int flags);
    virtual SocketStatus ReceiveWithSize(char* buffer, std::size_t size, int flags);
    // The same into a reply packet, whose length is set from the frame.
    SocketStatus ReceiveReply(FrameForm form, IPC_RS_PACKET& reply, std::size_t size, int flags);

    // Each transaction gives the byte count of the final reply's data.
    // Report connection: the 7531-byte packet, short-frame replies.
    SocketStatus TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                             CRequestState& state, const ProgressFn& progress, int flags);
    // Logon connection: 5 + n bytes, short-frame replies.
    SocketStatus TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                             CRequestState& state, const ProgressFn& progress, int flags);
    // Downloads on either connection: long-frame replies of at most `size` bytes.
    SocketStatus TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply, std::size_t size,
                             CRequestState& state, const ProgressFn& progress, int flags);
    SocketStatus TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply, std::size_t size,
                             CRequestState& state, const ProgressFn& progress, int flags);

    // Whether the last transaction failed in the middle of a reply's frame: part of it came
    // (of its header, or less data than the header announced), then the connection ended.
    // The server got the request and began its answer; the connection is closed.
    [[nodiscard]] bool LastReplyCut() const { return replyCut_; }

private:
    // `roomBefore`: bytes free in front of `buffer` that the frame header may be read into.
    SocketStatus ReceiveFrame(FrameForm form, char* buffer, std::size_t size, int flags,
                              std::size_t roomBefore = 0);
    // One receive call into `parts` (a plain one for a single part); closes on failure and
    // when the peer closed (WSAECONNRESET).
    SocketStatus ReceiveInto(std::span<const std::span<char>> parts, int flags);
    // Closes the connection and drops the bytes held for it; `status` is handed back.
    SocketStatus Fail(SocketStatus status);
    // A request whose fields ran past its packet: never sent.
    SocketStatus Unsendable();
    SocketStatus Transact(std::string_view request, IPC_RS_PACKET& reply, FrameForm form,
                          std::size_t size, CRequestState& state, const ProgressFn& progress,
                          int flags);

    // Room for what arrives behind a frame: a few small frames, the start of a large one.
    static constexpr std::size_t kPendingCapacity = 16 * 1024;
    ReceiveBuffer pending_{kPendingCapacity};
    bool replyCut_ = false;
    // The thread whose transaction runs now; none between transactions.
    std::atomic<std::thread::id> transacting_{};
};

} // namespace qvlink
