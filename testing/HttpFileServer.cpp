/*
 * Answers each loopback connection with one response looked up by path, then lets the connection
 * go. The tests fill the table and read the recorded paths from their own thread while session
 * runs on the server's, so both sides take mutex_. Connections are served one at a time, so a
 * trickled body keeps later clients waiting.
 */
#include "testing/HttpFileServer.h"

#include <chrono>
#include <string_view>
#include <thread>

namespace qvtest {

// The server's thread starts within this initializer; server_ being declared last, the mutex and
// the tables already exist when the first session runs.
HttpFileServer::HttpFileServer() : server_([this](LoopbackConnection& c) { session(c); }) {}

void HttpFileServer::serve(const std::string& path, std::string body, int status)
{
    std::lock_guard lock(mutex_);
    answers_[path] = Answer{status, std::move(body)};
}

void HttpFileServer::trickle(const std::string& path, std::string body)
{
    std::lock_guard lock(mutex_);
    answers_[path] = Answer{200, std::move(body), true};
}

std::vector<std::string> HttpFileServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void HttpFileServer::session(LoopbackConnection& c)
{
    // A TLS client gets an answer it cannot read at once instead of waiting for its hello.
    constexpr int kTlsHandshake = 0x16;
    if (c.peek() == kTlsHandshake) {
        c.write("HTTP/1.1 400 Plain HTTP only\r\nConnection: close\r\n\r\n");
        return;
    }
    std::string head;
    if (!c.readUntil("\r\n\r\n", head)) return;
    const std::size_t first = head.find(' ');
    const std::size_t second = head.find(' ', first + 1);
    // "GET /a.bin HTTP/1.1" has its blanks at 3 and 10, which gives the 6 characters "/a.bin". A
    // query stays part of the path, and the method is not looked at.
    const std::string path = head.substr(first + 1, second - first - 1);
    Answer answer{404, "not found"};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        // Copied under the lock, so that a slow answer is sent without holding it.
        if (auto it = answers_.find(path); it != answers_.end()) answer = it->second;
    }
    const std::string header =
        "HTTP/1.1 " + std::to_string(answer.status) +
        " Answer\r\nContent-Length: " + std::to_string(answer.body.size()) +
        "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n";
    if (!answer.trickle) {
        c.write(header + answer.body);
        return;
    }
    if (!c.write(header)) return;
    for (const char byte : answer.body) {
        if (!c.write(std::string_view(&byte, 1))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace qvtest
