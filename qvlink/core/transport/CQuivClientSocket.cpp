#include "qvlink/core/transport/CQuivClientSocket.h"

#include "platform/win/Errors.h"

#include <algorithm>
#include <limits>

namespace qvlink {

namespace {

SocketStatus refused(int error)
{
    return noteSocketStatus(SocketStatus::failure(error));
}

} // namespace

SocketStatus CQuivClientSocket::ConnectTo(const std::string& host, std::uint16_t port)
{
    if (const SocketStatus created = Create(0, SOCK_STREAM, nullptr); !created) return created;
    setSocketError(0);
    SocketStatus status = SetBlockingMode();
    if (status) status = Connect(host, port);
    if (!status) Close();
    return status;
}

SocketStatus CQuivClientSocket::ReceiveExactly(char* buffer, std::size_t length, int flags)
{
    std::size_t have = 0;
    while (have < length) {
        const std::size_t want =
            std::min<std::size_t>(length - have, std::numeric_limits<int>::max());
        const SocketStatus got = ReceiveRaw(buffer + have, static_cast<int>(want), flags);
        if (!got) return got;
        if (got.bytes() == 0) return refused(win::WSAECONNRESET);
        have += got.bytes();
    }
    return SocketStatus::success(have);
}

SocketStatus CQuivClientSocket::GetFrameLength(FrameForm form, int flags)
{
    // The header may arrive in several pieces; it is read until complete.
    char header[8];
    const std::size_t size = frameHeaderSize(form);
    if (const SocketStatus got = ReceiveExactly(header, size, flags); !got) {
        Close();
        return got;
    }
    const auto length = decodeFrameHeader(form, std::string_view(header, size));
    if (!length) {
        Close();
        return refused(win::WSAEMSGSIZE);
    }
    return SocketStatus::success(*length);
}

SocketStatus CQuivClientSocket::ReceiveFrame(FrameForm form, char* buffer, std::size_t size,
                                             int flags)
{
    const SocketStatus length =
        form == FrameForm::Short ? GetMessageLength(flags) : GetUlongMessageLength(flags);
    if (!length) return length;
    const std::size_t announced = length.bytes();
    if (announced > size || announced > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        // Refused without reading its data; closing keeps the rest of it from being taken
        // for the next reply.
        Close();
        return refused(win::WSAEMSGSIZE);
    }
    if (const SocketStatus got = ReceiveExactly(buffer, announced, flags); !got) {
        Close();
        return got;
    }
    // Every reply begins with a Header; a shorter one (an empty frame included) carries no
    // reply at all. The frame was read whole, so the connection stays usable.
    if (announced < Header::kSize) return refused(win::WSAEMSGSIZE);
    return SocketStatus::success(announced);
}

SocketStatus CQuivClientSocket::Receive(char* buffer, std::size_t size, int flags)
{
    return ReceiveFrame(FrameForm::Short, buffer, size, flags);
}

SocketStatus CQuivClientSocket::ReceiveWithSize(char* buffer, std::size_t size, int flags)
{
    return ReceiveFrame(FrameForm::Long, buffer, size, flags);
}

SocketStatus CQuivClientSocket::ReceiveReply(FrameForm form, IPC_RS_PACKET& reply, std::size_t size,
                                             int flags)
{
    const std::size_t limit = std::min(size, reply.Capacity());
    const SocketStatus received = form == FrameForm::Short
                                      ? Receive(reply.Buffer(), limit, flags)
                                      : ReceiveWithSize(reply.Buffer(), limit, flags);
    reply.SetLength(received ? received.bytes() : 0);
    return received;
}

SocketStatus CQuivClientSocket::Transact(std::string_view request, IPC_RS_PACKET& reply,
                                         FrameForm form, std::size_t size, CRequestState& state,
                                         const ProgressFn& progress, int flags)
{
    state.WaitDone(win::INFINITE);
    state.Begin();

    // Every failure ends the transaction; the state tells a waiting canceller so.
    const auto fail = [&](SocketStatus status) {
        state.SetDone();
        return status;
    };
    if (request.empty()) return fail(SocketStatus::failure(win::WSAEINVAL));
    if (const SocketStatus sent = Send(request.data(), static_cast<int>(request.size()), 0, flags);
        !sent)
        return fail(sent);

    const std::string_view cancel = *IPC_RQ_PACKET::Cancel().Bytes();
    for (;;) {
        const SocketStatus received = ReceiveReply(form, reply, size, flags);
        if (!received) return fail(received);
        const Header header = reply.GetHeader();
        const bool isProgress = header.kind == kProgressReply;
        if (isProgress && progress && progress() == 0) state.SignalCancel();
        // Once cancelling, every further frame of the transaction is answered with the
        // cancel packet until the server ends the request.
        if (state.IsCancelSignalled()) {
            if (const SocketStatus sent =
                    Send(cancel.data(), static_cast<int>(cancel.size()), 0, flags);
                !sent)
                return fail(sent);
        }
        if (isProgress) continue;
        if (header.opcode == transportop::kCancel)
            state.SetCancelled();
        else
            state.SetDone();
        return received;
    }
}

SocketStatus CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                            CRequestState& state, const ProgressFn& progress,
                                            int flags)
{
    // A request whose fields ran past the packet is never sent.
    const auto bytes = request.Bytes();
    if (!bytes) return SocketStatus::failure(win::WSAEMSGSIZE);
    return Transact(*bytes, reply, FrameForm::Short, kShortReplyLimit, state, progress, flags);
}

SocketStatus CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                                            CRequestState& state, const ProgressFn& progress,
                                            int flags)
{
    return Transact(request.Bytes(), reply, FrameForm::Short, kShortReplyLimit, state, progress,
                    flags);
}

SocketStatus CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET32& request, IPC_RS_PACKET& reply,
                                            std::size_t size, CRequestState& state,
                                            const ProgressFn& progress, int flags)
{
    return Transact(request.Bytes(), reply, FrameForm::Long, size, state, progress, flags);
}

SocketStatus CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                            std::size_t size, CRequestState& state,
                                            const ProgressFn& progress, int flags)
{
    const auto bytes = request.Bytes();
    if (!bytes) return SocketStatus::failure(win::WSAEMSGSIZE);
    return Transact(*bytes, reply, FrameForm::Long, size, state, progress, flags);
}

} // namespace qvlink
