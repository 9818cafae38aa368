#include "qvlink/core/transport/CQuivClientSocket.h"

#include "platform/win/Errors.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace qvlink {

namespace {

SocketStatus refused(int error)
{
    return noteSocketStatus(SocketStatus::failure(error));
}

// The request time limit is set in whole seconds: the coarse monotonic clock (a few
// milliseconds to a tick) measures it well, and every request reads it, at a fraction of
// what the precise clock costs.
std::chrono::nanoseconds coarseNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

SocketStatus CQuivClientSocket::ConnectTo(const std::string& host, std::uint16_t port)
{
    pending_.Clear();
    if (const SocketStatus created = Create(0, SOCK_STREAM, nullptr); !created) return created;
    setSocketError(0);
    SocketStatus status = SetBlockingMode();
    if (status) status = Connect(host, port);
    if (!status) Close();
    return status;
}

SocketStatus CQuivClientSocket::Fail(SocketStatus status)
{
    Close();
    pending_.Clear();
    return status;
}

SocketStatus CQuivClientSocket::ReceiveInto(std::span<const std::span<char>> parts, int flags)
{
    const SocketStatus got =
        parts.size() == 1 ? ReceiveRaw(parts[0].data(),
                                       static_cast<int>(std::min<std::size_t>(
                                           parts[0].size(), std::numeric_limits<int>::max())),
                                       flags)
                          : ReceiveScattered(parts, flags);
    if (!got) return Fail(got);
    if (got.bytes() == 0) return Fail(refused(win::WSAECONNRESET));
    return got;
}

SocketStatus CQuivClientSocket::ReceiveFrame(FrameForm form, char* buffer, std::size_t size,
                                             int flags, std::size_t roomBefore)
{
    // A socket closed under its user (Close, or a failure) has nothing left to read.
    if (!IsOpen()) pending_.Clear();
    // A failure once part of the frame came leaves the reply cut short.
    const auto cut = [this](SocketStatus status) {
        replyCut_ = true;
        return status;
    };
    size = std::min<std::size_t>(size, std::numeric_limits<int>::max());

    // The header, from what the last read left and then from the socket: it may arrive in
    // several pieces. The call that completes it also takes the data that came with it.
    char header[8];
    const std::size_t headerSize = frameHeaderSize(form);
    std::size_t have = pending_.Take(header, headerSize);
    std::size_t data = 0;
    if (have == 0 && roomBefore >= headerSize) {
        // Nothing held: header and data in one plain receive, the header into the room in
        // front of the buffer. Bytes of a next frame that come with it land in the buffer
        // behind this frame and are kept below.
        char* const start = buffer - headerSize;
        const std::span<char> whole[] = {{start, headerSize + size}};
        const SocketStatus got = ReceiveInto(whole, flags);
        if (!got) return got;
        have = std::min(got.bytes(), headerSize);
        std::copy_n(start, have, header);
        data = got.bytes() - have;
    }
    while (have < headerSize) {
        const std::span<char> parts[] = {
            {header + have, headerSize - have}, {buffer, size}, pending_.Room()};
        const SocketStatus got = ReceiveInto(parts, flags);
        if (!got) return have > 0 ? cut(got) : got;
        std::size_t n = got.bytes();
        const std::size_t toHeader = std::min(n, headerSize - have);
        have += toHeader;
        n -= toHeader;
        data = std::min(n, size);
        pending_.Filled(n - data);
    }
    const auto length = decodeFrameHeader(form, std::string_view(header, headerSize));
    if (!length) return Fail(refused(win::WSAEMSGSIZE));
    const std::size_t announced = *length;
    // Refused without reading the rest of its data; closing keeps it from being taken for
    // the next reply.
    if (announced > size) return Fail(refused(win::WSAEMSGSIZE));

    if (data > announced) {
        // The next frame's first bytes landed in the caller's buffer: they are kept for it.
        pending_.PutBack(std::string_view(buffer + announced, data - announced));
        data = announced;
    }
    data += pending_.Take(buffer + data, announced - data);
    while (data < announced) {
        const std::span<char> parts[] = {{buffer + data, announced - data}, pending_.Room()};
        const SocketStatus got = ReceiveInto(parts, flags);
        if (!got) return cut(got);
        const std::size_t toData = std::min(got.bytes(), announced - data);
        data += toData;
        pending_.Filled(got.bytes() - toData);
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
    const SocketStatus received =
        ReceiveFrame(form, reply.Buffer(), limit, flags, IPC_RS_PACKET::kFrameRoom);
    reply.SetLength(received ? received.bytes() : 0);
    return received;
}

SocketStatus CQuivClientSocket::Transact(std::string_view request, IPC_RS_PACKET& reply,
                                         FrameForm form, std::size_t size, CRequestState& state,
                                         const ProgressFn& progress, int flags)
{
    // A transaction asked for from inside another's wait on this thread (a window's event run
    // by the blocking hook) would wait for the first to end, which cannot end before it
    // returns: it is refused, as Windows Sockets refused a call while one blocked.
    const std::thread::id self = std::this_thread::get_id();
    if (transacting_.load() == self) {
        replyCut_ = false;
        return SocketStatus::failure(win::WSAEINPROGRESS);
    }
    state.WaitDone(win::INFINITE);
    state.Begin();
    replyCut_ = false;
    transacting_.store(self);
    struct Ended {
        std::atomic<std::thread::id>& transacting;
        ~Ended() { transacting.store(std::thread::id()); }
    } ended{transacting_};

    // Every failure ends the transaction; the state tells a waiting canceller so.
    const auto fail = [&](SocketStatus status) {
        state.SetDone();
        return status;
    };
    if (request.empty()) return fail(SocketStatus::failure(win::WSAEINVAL));
    // A send that failed may have left part of a packet on the stream, so the connection
    // ends with it, as after a failed receive: it is then known to be gone.
    if (const SocketStatus sent = Send(request.data(), static_cast<int>(request.size()), 0, flags);
        !sent)
        return fail(Fail(sent));

    const std::string_view cancel = *IPC_RQ_PACKET::Cancel().Bytes();
    // The clock is read only for a limit that applies (the setting 0 sets none).
    const auto limit = RequestTimeLimit();
    const auto deadline =
        limit.count() != 0 ? coarseNow() + limit : std::chrono::nanoseconds::max();
    for (;;) {
        const SocketStatus received = ReceiveReply(form, reply, size, flags);
        if (!received) return fail(received);
        const Header header = reply.GetHeader();
        const bool isProgress = header.kind == kProgressReply;
        // Progress past the time limit: the request ends as a stalled one does, and the
        // connection with it, so that the late answer is never read as the next one.
        if (isProgress && limit.count() != 0 && coarseNow() >= deadline)
            return fail(Fail(refused(win::WSAETIMEDOUT)));
        if (isProgress && progress && progress() == 0) state.SignalCancel();
        // Once cancelling, every further frame of the transaction is answered with the
        // cancel packet until the server ends the request.
        if (state.IsCancelSignalled()) {
            if (const SocketStatus sent =
                    Send(cancel.data(), static_cast<int>(cancel.size()), 0, flags);
                !sent)
                return fail(Fail(sent));
        }
        if (isProgress) continue;
        if (header.opcode == transportop::kCancel)
            state.SetCancelled();
        else
            state.SetDone();
        return received;
    }
}

SocketStatus CQuivClientSocket::Unsendable()
{
    replyCut_ = false;
    return SocketStatus::failure(win::WSAEMSGSIZE);
}

SocketStatus CQuivClientSocket::TransactMsg(const IPC_RQ_PACKET& request, IPC_RS_PACKET& reply,
                                            CRequestState& state, const ProgressFn& progress,
                                            int flags)
{
    // A request whose fields ran past the packet is never sent.
    const auto bytes = request.Bytes();
    if (!bytes) return Unsendable();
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
    if (!bytes) return Unsendable();
    return Transact(*bytes, reply, FrameForm::Long, size, state, progress, flags);
}

} // namespace qvlink
