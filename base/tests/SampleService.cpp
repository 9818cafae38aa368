// A small service program built on QvBase, the other process of the tests. It answers
// commands from standard input, one a line, with one line each:
//   serve KIND        marks itself running as a service of that kind (msg, rs, arch, lpd),
//                     answers 1 or 0, then, when it is the one running, waits for its stop
//                     event, gives the mark up and answers "stopped"
//   start KIND        VerifySingletonProcess      stop KIND     SingletonClosed
//   running KIND      ProgramIsRunning            name KIND     the semaphore's name
//   lock NAME MS      COMMutex::Lock              unlock NAME   COMMutex::Unlock
//   set ID            COMEvents::Set              wait ID MS    COMEvents::Wait
//   event ID          the kernel name of a service event
// With --terminal-services it runs as on a terminal-services machine.
#include "base/COMEvents.h"
#include "base/COMMutex.h"
#include "base/CQVData.h"
#include "base/CSingleton.h"

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::unique_ptr<qvbase::CSingleton> singletonOf(const std::string& kind)
{
    if (kind == "msg") return std::make_unique<qvbase::CMsgSingleton>();
    if (kind == "rs") return std::make_unique<qvbase::CRSSingleton>();
    if (kind == "arch") return std::make_unique<qvbase::CArchSingleton>();
    return std::make_unique<qvbase::CLPDSingleton>();
}

// The stop events are rows 0-3 in the order message, report, archive, LPD.
int stopEventOf(const std::string& kind)
{
    if (kind == "msg") return 0;
    if (kind == "rs") return 1;
    if (kind == "arch") return 2;
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--terminal-services") == 0)
        qvbase::SetTerminalServicesForTesting(true);

    std::map<std::string, std::unique_ptr<qvbase::COMMutex>> mutexes;
    std::map<int, std::unique_ptr<qvbase::COMEvents>> events;
    auto eventOf = [&](int id) -> qvbase::COMEvents& {
        auto& e = events[id];
        if (!e) e = std::make_unique<qvbase::COMEvents>(id, "", false, 0);
        return *e;
    };

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command, arg;
        unsigned long ms = 0;
        in >> command >> arg >> ms;
        if (command == "serve") {
            auto singleton = singletonOf(arg);
            int first = singleton->VerifySingletonProcess();
            std::cout << first << std::endl;
            if (!first) continue;
            qvbase::COMEvents stop(stopEventOf(arg), "", false, 0);
            (void)stop.Wait(-1);
            singleton->SingletonClosed();
            std::cout << "stopped" << std::endl;
            return 0;
        } else if (command == "start") {
            std::cout << singletonOf(arg)->VerifySingletonProcess();
        } else if (command == "stop") {
            singletonOf(arg)->SingletonClosed();
            std::cout << "ok";
        } else if (command == "running") {
            std::cout << singletonOf(arg)->ProgramIsRunning();
        } else if (command == "name") {
            std::cout << singletonOf(arg)->GetName();
        } else if (command == "lock") {
            auto& m = mutexes[arg];
            if (!m) m = std::make_unique<qvbase::COMMutex>(arg);
            std::cout << m->Lock(ms);
        } else if (command == "unlock") {
            std::cout << (mutexes[arg] ? mutexes[arg]->Unlock() : 0);
        } else if (command == "set") {
            std::cout << eventOf(std::stoi(arg)).Set();
        } else if (command == "wait") {
            std::cout << eventOf(std::stoi(arg)).Wait(static_cast<int>(ms));
        } else if (command == "event") {
            std::cout << eventOf(std::stoi(arg)).GetEventName();
        } else {
            std::cout << "?";
        }
        std::cout << std::endl;
    }
    return 0;
}
