#pragma once
// The socket of one connection to a server: framed replies and TransactMsg, the one
// request/reply exchange of every server request, with progress replies and cancelling.
//
// A frame that cannot be read whole (the peer closed or failed in the middle of it, its
// marker is wrong, it is larger than the caller's buffer, or a receive time limit ran
// out) closes the connection: the rest of that frame would otherwise be read as the next
// reply. A frame shorter than a reply header is a transport failure.
#include "qvlink/core/transport/CQuivSocket.h"
#include "qvlink/core/transport/CRequestState.h"
#include "qvlink/core/transport/ReplyFrame.h"
#include "qvlink/core/transport/ReplyPacket.h"
#include "qvlink/core/transport/RequestPackets.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qvlink {

// Called after every progress reply of a transaction: non-zero goes on, 0 cancels.
using ProgressFn = std::function<int()>;

class CQuivClientSocket : public CQuivSocket {
public:
    using CQuivSocket::CQuivSocket;

    // Create, blocking mode and connect with retries, in that order: 0 when connected,
    // else the Windows Sockets error of the step that failed.
    int ConnectTo(const std::string& host, std::uint16_t port);

    // Reply data of the next short (long) frame into `buffer`, at most `size` bytes: the
    // byte count, or -1.
    virtual int Receive(char* buffer, std::size_t size, int flags);
    virtual int ReceiveWithSize(char* buffer, std::size_t size, int flags);
    // The same into a reply packet, whose length is set from the frame.
    int ReceiveReply(FrameForm form, IPC_RS_PACKET& reply, std::size_t size, int flags);

    // Report connection: the 7531-byte packet, short-frame replies.
    int TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply, CRequestState& state,
                    const ProgressFn& progress, int flags);
    // Logon connection: 5 + n bytes, short-frame replies.
    int TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply, CRequestState& state,
                    const ProgressFn& progress, int flags);
    // Downloads on either connection: long-frame replies of at most `size` bytes.
    int TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply, std::size_t size,
                    CRequestState& state, const ProgressFn& progress, int flags);
    int TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply, std::size_t size,
                    CRequestState& state, const ProgressFn& progress, int flags);

private:
    // L of the next frame, or -1 (the connection is then closed).
    long GetFrameLength(FrameForm form, int flags);
    long GetMessageLength(int flags) { return GetFrameLength(FrameForm::Short, flags); }
    long GetUlongMessageLength(int flags) { return GetFrameLength(FrameForm::Long, flags); }
    int ReceiveFrame(FrameForm form, char* buffer, std::size_t size, int flags);
    // Fills the buffer from the socket: false when a receive fails or the peer closes.
    bool ReceiveExactly(char* buffer, std::size_t length, int flags);
    int Transact(std::string_view request, IPC_RS_PACKET& reply, FrameForm form, std::size_t size,
                 CRequestState& state, const ProgressFn& progress, int flags);
};

} // namespace qvlink
