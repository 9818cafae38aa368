#include "testserver/ReplyForm.h"
#include "testserver/RequestReading.h"
#include "testserver/ServerCore.h"
#include "testserver/Statuses.h"

#include "qvlink/core/wire/WireReader.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

namespace testserver {

namespace {

using qvlink::FrameForm;

constexpr auto kSplitHeaderPause = std::chrono::milliseconds(20);
constexpr std::uint8_t kLogonOpcode = 202;
constexpr std::uint8_t kOpenOpcode = 151;

// A client that went away never kills the server: the socket sends without SIGPIPE.
bool sendAll(win::Socket& socket, std::string_view bytes)
{
    return static_cast<bool>(socket.sendAll(bytes));
}

// A frame's header, its own data and the bytes kept elsewhere that end it, in one send and
// not copied together: written into the room the keeper leaves in front of the kept bytes,
// when there is enough, and sent from there as one span (a plain send costs the kernel less
// than a gathered one); gathered otherwise.
bool sendFrame(win::Socket& socket, std::string_view header, std::string_view data,
               std::string_view kept, std::span<char> roomBeforeKept)
{
    const std::size_t head = header.size() + data.size();
    if (!kept.empty() && head <= roomBeforeKept.size() &&
        roomBeforeKept.data() + roomBeforeKept.size() == kept.data()) {
        char* const start = roomBeforeKept.data() + roomBeforeKept.size() - head;
        std::copy(data.begin(), data.end(), std::copy(header.begin(), header.end(), start));
        return sendAll(socket, std::string_view(start, head + kept.size()));
    }
    const std::string_view parts[] = {header, data, kept};
    return static_cast<bool>(socket.sendAll(parts));
}

std::size_t bufferLimit(FrameForm form)
{
    return form == FrameForm::Short ? qvlink::kShortReplyLimit : qvlink::kDownloadReplyLimit;
}

// Waits out a pause between frames. True when the client sent its cancel packet meanwhile
// (it is read and logged).
bool cancelArrived(ServerCore& core, win::Socket& socket, Port port,
                   std::chrono::milliseconds pause)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + pause;
    if (!socket.waitReadable(pause)) return false;
    char first = 0;
    if (socket.receive(&first, 1, MSG_PEEK) == win::SocketStatus::success(1) &&
        static_cast<std::uint8_t>(first) == qvlink::transportop::kCancel) {
        Request cancel;
        if (!readRequest(socket, port, cancel)) return false;
        core.record(cancel);
        return true;
    }
    // Something other than a cancel: it is left for the request loop.
    std::this_thread::sleep_until(deadline);
    return false;
}

struct SendOutcome {
    bool keepOpen = true;
    std::uint16_t status = 0;
};

SendOutcome sendReply(ServerCore& core, win::Socket& socket, Port port, const Reply& reply,
                      const std::optional<Fault>& fault)
{
    const auto faultIs = [&](FaultKind kind) { return fault && fault->kind == kind; };
    SendOutcome outcome;
    for (std::size_t i = 0; i < reply.frames.size(); ++i) {
        const Frame& frame = reply.frames[i];
        // A cancel can only follow a frame the client has read.
        if (i > 0 && reply.honoursCancel && cancelArrived(core, socket, port, frame.pauseBefore)) {
            const std::string cancelled =
                Reply::data(qvlink::kFinalReply, qvlink::transportop::kCancel, 0, {});
            outcome.keepOpen = sendAll(socket, qvlink::encodeFrame(frame.form, cancelled));
            return outcome;
        }
        if (i == 0 || !reply.honoursCancel) std::this_thread::sleep_for(frame.pauseBefore);

        // The frame's data in two pieces, sent as they lie: its own bytes and the kept ones.
        std::string_view data = frame.data;
        std::string_view kept = frame.kept;
        outcome.status = qvlink::Header::Decode(data).status;
        const bool first = i == 0;
        std::string joined; // for the faults that send the data otherwise than whole
        if (first && faultIs(FaultKind::Oversized)) {
            joined = frame.whole();
            joined.resize(bufferLimit(frame.form) + 1, '\0');
            data = joined;
            kept = {};
        }
        const std::string header = qvlink::encodeFrameHeader(
            frame.form, static_cast<std::uint32_t>(data.size() + kept.size()));
        if (header.empty()) return {false, outcome.status};

        const std::string_view body[] = {data, kept};
        if (first && faultIs(FaultKind::SplitHeader)) {
            for (const char byte : header) {
                if (!sendAll(socket, std::string_view(&byte, 1))) return {false, outcome.status};
                std::this_thread::sleep_for(kSplitHeaderPause);
            }
            if (!socket.sendAll(body)) return {false, outcome.status};
            continue;
        }
        if (first && faultIs(FaultKind::ShortFrame)) {
            joined = frame.whole();
            // The connection ends here whether or not the half frame went out.
            [[maybe_unused]] const bool half =
                sendAll(socket, header + joined.substr(0, joined.size() / 2));
            return {false, outcome.status};
        }
        // Header and data in one send: the client finds the frame whole in one receive.
        if (!sendFrame(socket, header, data, kept, frame.roomBeforeKept))
            return {false, outcome.status};
    }
    return outcome;
}

// The logon request and a report's open request start afresh; every other request of a
// connection whose logon has ended for its user since (deleted, disabled, or its record gone)
// is refused, as from a user not logged on or a disabled user, and ends what the connection
// held for that logon.
std::optional<std::uint16_t> endedLogonRefusal(ServerState& state, ConnectionState& connection,
                                               const Request& request)
{
    if (!connection.clientId) return std::nullopt;
    const std::uint8_t startsAfresh = request.port == Port::Logon ? kLogonOpcode : kOpenOpcode;
    if (request.opcode == startsAfresh) return std::nullopt;
    const std::uint32_t clientId = *connection.clientId;
    const User* user = state.userOf(clientId);
    if (user != nullptr && !user->disabled) return std::nullopt;
    const std::uint16_t refusal = state.sessions.endedWith(clientId).value_or(
        user == nullptr ? status::NotLoggedOn : status::UserDisabled);
    // The logon connection owns the logon; a report connection only stood on it.
    if (connection.port() == Port::Logon) state.sessions.end(clientId);
    connection.endLogon();
    return refusal;
}

Reply dispatch(ServerCore& core, ConnectionState& connection, const Request& request)
{
    std::lock_guard lock(core.stateMutex);
    if (const auto refusal = endedLogonRefusal(core.state, connection, request))
        return Reply::final(request.opcode, *refusal);
    const HandlerEntry* entry = core.handlers.entry(request.port, request.opcode);
    if (entry == nullptr) return Reply::final(request.opcode, status::Unsupported);
    RequestContext ctx{request, connection, core.state};
    Reply reply;
    try {
        reply = entry->handler(ctx);
    } catch (const std::exception&) {
        reply = Reply::final(request.opcode, status::Unsupported);
    }
    // The lists kept ready are made from the catalogue: after a handler that may have
    // changed it (even one that failed halfway) they are made again when next asked for.
    if (entry->access != Access::Reads) {
        core.state.profileLists.clear();
        if (request.port == Port::Logon) ++core.state.rightsChanges;
    }
    return reply;
}

// The outcome is put into words only for a server that logs: every request passes here.
void logLine(const ServerCore& core, Port port, const Request& request, std::string_view outcome,
             std::optional<std::uint16_t> status = std::nullopt)
{
    if (!core.options.logLine) return;
    std::string line = std::string(portName(port)) + ": request " + std::to_string(request.opcode) +
                       " (" + std::to_string(request.fields().size()) + " bytes) ";
    line += outcome;
    if (status) line += std::to_string(*status);
    core.options.logLine(line);
}

} // namespace

void ServerCore::record(const Request& request)
{
    if (!options.recordRequests) return;
    std::lock_guard lock(logMutex);
    log.push_back(request);
}

void ServerCore::addFault(const Fault& fault)
{
    std::lock_guard lock(faultMutex);
    faults.push_back({fault});
    faultsHeld.store(faults.size());
}

std::size_t ServerCore::clearFaults()
{
    std::lock_guard lock(faultMutex);
    const std::size_t held = faults.size();
    faults.clear();
    faultsHeld.store(0);
    return held;
}

std::optional<Fault> ServerCore::takeFault(Port port, std::uint8_t opcode)
{
    // A fault is added before the request it is for is sent, so a request that finds none
    // here has none due.
    if (faultsHeld.load() == 0) return std::nullopt;
    std::lock_guard lock(faultMutex);
    auto due = faults.end();
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (!it->fault.matches(port, opcode)) continue;
        if (it->matched < it->fault.nth) ++it->matched;
        if (due == faults.end() && it->matched >= it->fault.nth) due = it;
    }
    if (due == faults.end()) return std::nullopt;
    Fault fault = due->fault;
    faults.erase(due);
    faultsHeld.store(faults.size());
    return fault;
}

void serveConnection(ServerCore& core, Port port, win::Socket& socket)
{
    ConnectionState connection(port);
    Request request;
    while (readRequest(socket, port, request)) {
        core.record(request);
        // A cancel packet outside a running request has nothing left to end.
        if (request.isCancel()) continue;

        const auto fault = core.takeFault(port, request.opcode);
        if (fault && fault->kind == FaultKind::Drop) {
            logLine(core, port, request, "-> connection dropped");
            break;
        }
        Reply reply = fault && fault->kind == FaultKind::Status
                          ? Reply::final(request.opcode, fault->status)
                          : dispatch(core, connection, request);
        if (reply.frames.size() == 1 && answeredTwice(request)) reply.then(reply.frames.front());
        reply.inForm(replyForm(port, request.opcode));
        if (fault && fault->kind == FaultKind::Delay) std::this_thread::sleep_for(fault->delay);

        const SendOutcome sent = sendReply(core, socket, port, reply, fault);
        logLine(core, port, request, "-> status ", sent.status);
        if (!sent.keepOpen) break;
    }
    std::lock_guard lock(core.stateMutex);
    if (port == Port::Logon && connection.clientId) core.state.sessions.end(*connection.clientId);
}

} // namespace testserver
