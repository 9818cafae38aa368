#pragma once
// An HTTP server on loopback that answers GET requests from a table of paths: a status
// and a body per path, 404 for any other. It records the paths asked for.
#include "testing/LoopbackServer.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qvtest {

class HttpFileServer {
public:
    HttpFileServer();

    void serve(const std::string& path, std::string body, int status = 200);
    // Serves `body` at `path` a byte at a time, a tenth of a second apart: a server that
    // never stalls and never ends, for as long as the body lasts or the client listens.
    void trickle(const std::string& path, std::string body);
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
    std::vector<std::string> requests() const;

private:
    struct Answer {
        int status;
        std::string body;
        bool trickle = false;
    };
    void session(LoopbackConnection& c);

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    LoopbackServer server_; // last: stops before the members it uses go
};

} // namespace qvtest
