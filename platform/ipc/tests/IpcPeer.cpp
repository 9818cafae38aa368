// Reads commands from standard input, one a line, and answers each with one line:
//   mutex NAME MS     create or open the mutex, wait on it; answers the wait result
//   release NAME      releases it; 1 or 0
//   event NAME        create or open a manual-reset event; 1 when it existed
//   set NAME          sets it; ok
//   wait NAME MS      waits on the event; the wait result
//   sem NAME          create or open a semaphore (count 0, maximum 1); 1 when it existed
//   close NAME        closes every handle of that name; ok
#include "platform/ipc/NamedEvent.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/NamedSemaphore.h"

#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

int main()
{
    std::map<std::string, std::unique_ptr<ipc::NamedMutex>> mutexes;
    std::map<std::string, std::unique_ptr<ipc::NamedEvent>> events;
    std::map<std::string, std::unique_ptr<ipc::NamedSemaphore>> semaphores;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command, name;
        unsigned long ms = 0;
        in >> command >> name >> ms;
        bool existed = false;
        if (command == "mutex") {
            auto& m = mutexes[name];
            if (!m) m = ipc::NamedMutex::create(name);
            std::cout << (m ? m->wait(static_cast<win::DWORD>(ms)) : ipc::WAIT_FAILED);
        } else if (command == "release") {
            std::cout << (mutexes[name] && mutexes[name]->release() ? 1 : 0);
        } else if (command == "event") {
            events[name] = ipc::NamedEvent::create(name, true, false, nullptr, &existed);
            std::cout << existed;
        } else if (command == "set") {
            events[name]->set();
            std::cout << "ok";
        } else if (command == "wait") {
            std::cout << events[name]->wait(static_cast<win::DWORD>(ms));
        } else if (command == "sem") {
            semaphores[name] = ipc::NamedSemaphore::create(name, 0, 1, nullptr, &existed);
            std::cout << existed;
        } else if (command == "close") {
            mutexes.erase(name);
            events.erase(name);
            semaphores.erase(name);
            std::cout << "ok";
        } else {
            std::cout << "?";
        }
        std::cout << std::endl;
    }
    return 0;
}
