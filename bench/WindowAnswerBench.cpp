// The longest time the windows do not answer while work waits on a slow server: a run of
// requests whose replies each come 200 ms late, waited for on the window's thread under the
// runner (LongAction, whose blocking hook runs the windows' events while a socket call waits)
// and bare (a plain blocking wait, as every long action waited before). Then a walk of many
// items that each come at once (the 177,000 values of an index, read from the library's
// pages), bare and stepping the runner between items as the list walks do. A timer of 1 ms
// stands for the windows; the figure is the longest gap between two of its ticks. A plain
// program: run it by hand.
#include "bench/OffscreenApplication.h"
#include "desk/common/LongAction.h"
#include "platform/win/Socket.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

namespace {

constexpr int kReplies = 10;
constexpr auto kReplyDelay = std::chrono::milliseconds(200);
constexpr int kItems = 177000;

// Longest gap, in milliseconds, between the ticks of a 1 ms timer while `work` runs, under a
// runner captioned `caption` when `runner` (the work is handed it, or null), up to the first
// tick after the work.
double longestGapDuring(bool runner, const char* caption,
                        const std::function<void(desk::LongAction*)>& work)
{
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout,
                     [&] { longest = std::max(longest, sinceTick.restart()); });
    ticking.start(1);
    std::optional<desk::LongAction> action;
    if (runner) action.emplace(nullptr, QString::fromLatin1(caption));
    sinceTick.start();
    work(action ? &*action : nullptr);
    QCoreApplication::processEvents();
    return static_cast<double>(std::max(longest, sinceTick.elapsed()));
}

// While `kReplies` requests are answered one by one, each late; -1 when no connection was
// made.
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
    const double longest = longestGapDuring(runner, "Waiting", [&](desk::LongAction* action) {
        for (int i = 0; i < kReplies; ++i) {
            char byte = 0;
            if (!client.sendAll("q") || !client.receiveAll(&byte, 1)) break;
            if (action) action->step();
        }
    });
    peer.join();
    return longest;
}

// While `kItems` items are made one after another, each a little work, stepping the runner
// between them as the list walks do.
double longestWalkGap(bool runner)
{
    return longestGapDuring(runner, "Reading", [](desk::LongAction* action) {
        QStringList items;
        for (int i = 0; i < kItems; ++i) {
            items.append(QString::number(i).rightJustified(10, QLatin1Char('0')));
            if (action && !desk::LongAction::carryOn(QStringLiteral("Values read"), items.size()))
                break;
        }
    });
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
    const double walkBare = longestWalkGap(false);
    const double walkRunner = longestWalkGap(true);
    std::printf("a walk of %d items made at once\n", kItems);
    std::printf("longest time the windows did not answer: bare %.0f ms, under the runner %.0f ms\n",
                walkBare, walkRunner);
    return bare < 0 || runner < 0 ? 1 : 0;
}
