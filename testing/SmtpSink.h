#pragma once
// An SMTP server on loopback that keeps every message it is given. It speaks enough of
// the protocol for a client library: EHLO/HELO, optional AUTH PLAIN and LOGIN, MAIL,
// RCPT, DATA (dot-unstuffed), RSET, NOOP, QUIT. It offers no STARTTLS. Any of its replies
// can be replaced, to play a server that refuses at that step.
#include "testing/LoopbackServer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qvtest {

class SmtpSink {
public:
    struct Received {
        std::string from;                    // MAIL FROM address, without brackets
        std::vector<std::string> recipients; // RCPT TO addresses
        std::string data;                    // the message, CRLF line ends
        std::string user;                    // the login accepted, if any
    };

    SmtpSink();
    // Requires a login: only this user and password are accepted (535 otherwise).
    SmtpSink(std::string user, std::string password);

    std::uint16_t port() const { return server_.port(); }
    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port()); }
    std::vector<Received> received() const;
    // Every failed login attempt, as the user names given.
    std::vector<std::string> refusedLogins() const;
    // Every command line received, as its bytes (message data aside).
    std::vector<std::string> commands() const;
    // The steps whose reply can be replaced: the greeting, the answer to a command (by its
    // verb), and the answer after the message's end.
    enum class Step { Greeting, Ehlo, Helo, Auth, Mail, Rcpt, Data, EndOfData, Quit };
    // Answers `step` with `reply` (its lines without their final CR LF, "550-a\r\n550 b" for
    // one of two lines) instead of going on; a refused login, message or recipient is not kept.
    // An empty `reply` gives the step its own answer again.
    void replyAt(Step step, std::string reply);

private:
    void session(LoopbackConnection& c);
    std::optional<std::string> replacedReply(Step step) const;

    std::optional<std::pair<std::string, std::string>> login_;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::vector<std::string> refused_;
    std::vector<std::string> commands_;
    std::map<Step, std::string> replies_;
    LoopbackServer server_; // last: stops before the members it uses go
};

} // namespace qvtest
