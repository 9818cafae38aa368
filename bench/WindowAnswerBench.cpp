// The longest time the windows do not answer while work waits on a slow server: a run of
// requests whose replies each come 200 ms late, waited for on the window's thread under the
// runner (LongAction, whose blocking hook runs the windows' events while a socket call waits)
// and bare (a plain blocking wait, as every long action waited before). A timer of 1 ms
// stands for the windows; the figure is the longest gap between two of its ticks. A plain
// program: run it by hand.
#include "bench/OffscreenApplication.h"
#include "desk/common/LongAction.h"
#include "platform/win/Socket.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

constexpr int kReplies = 10;
constexpr auto kReplyDelay = std::chrono::milliseconds(200);

// Longest gap, in milliseconds, between the ticks of a 1 ms timer while `kReplies` requests
// are answered one by one, each late; under the runner when `runner`.
double longestGap(bool runner)
{
    win::Socket listener;
    win::Socket client;
    win::Socket server;
    win::SocketName name;
    if (!listener.listen("127.0.0.1", 0, 1) || !listener.localName(name) || !client.open() ||
        !client.connect("127.0.0.1", name.port) || !listener.accept(server))
        return -1;
    std::thread peer([&server] {
        char byte = 0;
        for (int i = 0; i < kReplies; ++i) {
            if (!server.receiveAll(&byte, 1)) return;
            std::this_thread::sleep_for(kReplyDelay);
            if (!server.sendAll("r")) return;
        }
    });
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    ticking.start(1);
    std::optional<desk::LongAction> action;
    if (runner) action.emplace(nullptr, QStringLiteral("Waiting"));
    sinceTick.start();
    for (int i = 0; i < kReplies; ++i) {
        char byte = 0;
        if (!client.sendAll("q") || !client.receiveAll(&byte, 1)) break;
        if (action) action->step();
    }
    // The last stretch counts too: up to the first tick after the work.
    QCoreApplication::processEvents();
    longest = std::max(longest, sinceTick.elapsed());
    peer.join();
    return static_cast<double>(longest);
}

} // namespace

int main()
{
    bench::offscreenApplication("window_answer_bench");
    const double bare = longestGap(false);
    const double runner = longestGap(true);
    std::printf("replies %d, each %lld ms late\n", kReplies,
                static_cast<long long>(kReplyDelay.count()));
    std::printf("longest time the windows did not answer: bare %.0f ms, under the runner %.0f ms\n",
                bare, runner);
    return bare < 0 || runner < 0 ? 1 : 0;
}
