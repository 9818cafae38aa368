#include "qvlink/core/transport/CQuivClientSocket.h"

#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <algorithm>
#include <limits>

namespace qvlink {

int CQuivClientSocket::ConnectTo(const std::string& host, std::uint16_t port)
{
    if (!Create(0, SOCK_STREAM, nullptr)) return win::WSAGetLastError();
    setSocketError(0);
    if (!SetBlockingMode() || !Connect(host, port)) {
        const int error = win::WSAGetLastError();
        Close();
        setSocketError(error);
        return error;
    }
    return 0;
}

bool CQuivClientSocket::ReceiveExactly(char* buffer, std::size_t length, int flags)
{
    std::size_t have = 0;
    while (have < length) {
        const std::size_t want =
            std::min<std::size_t>(length - have, std::numeric_limits<int>::max());
        const int n = ReceiveRaw(buffer + have, static_cast<int>(want), flags);
        if (n < 0) return false;
        if (n == 0) {
            setSocketError(win::WSAECONNRESET);
            return false;
        }
        have += static_cast<std::size_t>(n);
    }
    return true;
}

long CQuivClientSocket::GetFrameLength(FrameForm form, int flags)
{
    // The header may arrive in several pieces; it is read until complete.
    char header[8];
    const std::size_t size = frameHeaderSize(form);
    if (!ReceiveExactly(header, size, flags)) {
        Close();
        return -1;
    }
    const auto length = decodeFrameHeader(form, std::string_view(header, size));
    if (!length) {
        setSocketError(win::WSAEMSGSIZE);
        Close();
        return -1;
    }
    return static_cast<long>(*length);
}

int CQuivClientSocket::ReceiveFrame(FrameForm form, char* buffer, std::size_t size, int flags)
{
    const long length =
        form == FrameForm::Short ? GetMessageLength(flags) : GetUlongMessageLength(flags);
    if (length < 0) return -1;
    const auto announced = static_cast<std::size_t>(length);
    if (announced > size || announced > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        // Refused without reading its data; closing keeps the rest of it from being taken
        // for the next reply.
        setSocketError(win::WSAEMSGSIZE);
        Close();
        return -1;
    }
    if (!ReceiveExactly(buffer, announced, flags)) {
        Close();
        return -1;
    }
    // Every reply begins with a Header; a shorter one (an empty frame included) carries no
    // reply at all. The frame was read whole, so the connection stays usable.
    if (announced < Header::kSize) {
        setSocketError(win::WSAEMSGSIZE);
        return -1;
    }
    return static_cast<int>(announced);
}

int CQuivClientSocket::Receive(char* buffer, std::size_t size, int flags)
{
    return ReceiveFrame(FrameForm::Short, buffer, size, flags);
}

int CQuivClientSocket::ReceiveWithSize(char* buffer, std::size_t size, int flags)
{
    return ReceiveFrame(FrameForm::Long, buffer, size, flags);
}

int CQuivClientSocket::ReceiveReply(FrameForm form, IPC_RS_PACKET& reply, std::size_t size,
                                    int flags)
{
    const std::size_t limit = std::min(size, reply.Capacity());
    const int n = form == FrameForm::Short ? Receive(reply.Buffer(), limit, flags)
                                           : ReceiveWithSize(reply.Buffer(), limit, flags);
    reply.SetLength(n < 0 ? 0 : static_cast<std::size_t>(n));
    return n;
}

int CQuivClientSocket::Transact(std::string_view request, IPC_RS_PACKET& reply, FrameForm form,
                                std::size_t size, CRequestState& state, const ProgressFn& progress,
                                int flags)
{
    state.WaitDone(win::INFINITE);
    state.Begin();

    const int length = static_cast<int>(request.size());
    if (request.empty() || Send(request.data(), length, 0, flags) != length) {
        state.SetDone();
        return -1;
    }

    const std::string_view cancel = *IPC_RQ_PACKET::Cancel().Bytes();
    for (;;) {
        const int received = ReceiveReply(form, reply, size, flags);
        if (received < 0) {
            state.SetDone();
            return -1;
        }
        const Header header = reply.GetHeader();
        const bool isProgress = header.kind == kProgressReply;
        if (isProgress && progress && progress() == 0) state.SignalCancel();
        // Once cancelling, every further frame of the transaction is answered with the
        // cancel packet until the server ends the request.
        if (state.IsCancelSignalled() && Send(cancel.data(), static_cast<int>(cancel.size()), 0,
                                              flags) != static_cast<int>(cancel.size())) {
            state.SetDone();
            return -1;
        }
        if (isProgress) continue;
        if (header.opcode == kCancelOpcode)
            state.SetCancelled();
        else
            state.SetDone();
        return received;
    }
}

int CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                   CRequestState& state, const ProgressFn& progress, int flags)
{
    // A request whose fields ran past the packet is never sent.
    const auto bytes = request.Bytes();
    if (!bytes) return -1;
    return Transact(*bytes, reply, FrameForm::Short, kShortReplyLimit, state, progress, flags);
}

int CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                                   CRequestState& state, const ProgressFn& progress, int flags)
{
    return Transact(request.Bytes(), reply, FrameForm::Short, kShortReplyLimit, state, progress,
                    flags);
}

int CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                                   std::size_t size, CRequestState& state,
                                   const ProgressFn& progress, int flags)
{
    return Transact(request.Bytes(), reply, FrameForm::Long, size, state, progress, flags);
}

int CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                   std::size_t size, CRequestState& state,
                                   const ProgressFn& progress, int flags)
{
    const auto bytes = request.Bytes();
    if (!bytes) return -1;
    return Transact(*bytes, reply, FrameForm::Long, size, state, progress, flags);
}

} // namespace qvlink
