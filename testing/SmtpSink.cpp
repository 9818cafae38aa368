/*
 * Plays the server's side of an SMTP conversation for tests. session() handles one connection: it
 * greets, then reads command lines, answers each, and gathers sender, recipients and data in a
 * local message that joins received_ once its data has ended. Before a step's own answer it asks
 * replacedReply() for one set through replyAt(). The records and replacements are shared between
 * sessions and the test's calls, so mutex_ guards them, while login_ is set only at construction.
 */
#include "testing/SmtpSink.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <map>

namespace qvtest {

namespace {

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string fromBase64(const std::string& text)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

std::string toBase64(const std::string& text)
{
    return QByteArray::fromStdString(text).toBase64().toStdString();
}

// The address inside "<...>" of a MAIL FROM / RCPT TO argument.
std::string bracketed(const std::string& argument)
{
    const std::size_t open = argument.find('<');
    // With no '<', `open` is npos and this search finds nothing either, so the argument comes back
    // whole. "FROM:<a@b> SIZE=10" gives "a@b", and "<>" gives an empty address.
    const std::size_t close = argument.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return argument;
    return argument.substr(open + 1, close - open - 1);
}

// Undoes SMTP's dot-stuffing: a client doubles a dot that starts a line, so that no line of the
// message looks like the lone dot that ends it. "..a" becomes ".a"; dots elsewhere in a line stay.
std::string unstuffed(const std::string& data)
{
    std::string out;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find("\r\n", start);
        // Steps past the CR LF so that it stays with its line; a last line without one runs to the
        // end of the data.
        end = end == std::string::npos ? data.size() : end + 2;
        std::string line = data.substr(start, end - start);
        if (line.rfind("..", 0) == 0) line.erase(0, 1);
        out += line;
        start = end;
    }
    return out;
}

} // namespace

// The callback uses the other members, which are built by then because server_ is declared last.
SmtpSink::SmtpSink() : server_([this](LoopbackConnection& c) { session(c); }) {}

SmtpSink::SmtpSink(std::string user, std::string password)
    : login_(std::make_pair(std::move(user), std::move(password))),
      server_([this](LoopbackConnection& c) { session(c); })
{
}

std::vector<SmtpSink::Received> SmtpSink::received() const
{
    // The copy is made under the lock, so the caller can look through it while a session adds
    // more.
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> SmtpSink::refusedLogins() const
{
    std::lock_guard lock(mutex_);
    return refused_;
}

std::vector<std::string> SmtpSink::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

// Replies are looked up each time a step is reached, so a change also takes effect in a
// conversation already under way.
void SmtpSink::replyAt(Step step, std::string reply)
{
    std::lock_guard lock(mutex_);
    if (reply.empty())
        replies_.erase(step);
    else
        replies_[step] = std::move(reply);
}

std::optional<std::string> SmtpSink::replacedReply(Step step) const
{
    std::lock_guard lock(mutex_);
    const auto found = replies_.find(step);
    if (found == replies_.end()) return std::nullopt;
    // Returns a copy with the final CR LF added, so the caller writes to the connection without
    // holding mutex_.
    return found->second + "\r\n";
}

void SmtpSink::session(LoopbackConnection& c)
{
    Received current;
    std::string loggedIn;
    // Returns whether the reply was written, not whether the login was accepted; that shows in
    // `loggedIn`. Without a login_ every attempt is refused.
    auto checkLogin = [&](const std::string& user, const std::string& password) {
        if (login_ && user == login_->first && password == login_->second) {
            loggedIn = user;
            return c.write("235 2.7.0 Authentication successful\r\n");
        }
        // The name is recorded before the 535 goes out, so a client that has read the refusal
        // already finds it in refusedLogins().
        std::lock_guard lock(mutex_);
        refused_.push_back(user);
        return c.write("535 5.7.8 Authentication credentials invalid\r\n");
    };
    // A replaced reply answers its step, and the conversation goes on as the client likes:
    // nothing when the step's reply is not replaced, else whether it was written.
    const auto replaced = [&](Step step) -> std::optional<bool> {
        const std::optional<std::string> reply = replacedReply(step);
        if (!reply) return std::nullopt;
        return c.write(*reply);
    };
    if (const std::optional<bool> greeting = replaced(Step::Greeting)) {
        if (!*greeting) return;
    } else if (!c.write("220 sink ESMTP\r\n")) {
        return;
    }
    std::string line;
    while (c.readLine(line)) {
        {
            // The lock must end with this block: replacedReply() below takes the same mutex, which
            // is not recursive.
            std::lock_guard lock(mutex_);
            commands_.push_back(line);
        }
        const std::string verb = upper(line.substr(0, line.find(' ')));
        const std::string argument =
            line.find(' ') == std::string::npos ? std::string() : line.substr(line.find(' ') + 1);
        bool ok = true;
        static const std::map<std::string, Step> kSteps{
            {"EHLO", Step::Ehlo}, {"HELO", Step::Helo}, {"AUTH", Step::Auth}, {"MAIL", Step::Mail},
            {"RCPT", Step::Rcpt}, {"DATA", Step::Data}, {"QUIT", Step::Quit}};
        const auto step = kSteps.find(verb);
        // A replaced reply skips the command's own handling: MAIL or RCPT then leaves `current` as
        // it was, and AUTH logs nobody in. QUIT still ends the session. EndOfData has no verb and
        // is looked up in the DATA branch.
        if (const std::optional<bool> answered =
                step == kSteps.end() ? std::nullopt : replaced(step->second)) {
            if (!*answered || verb == "QUIT") return;
            continue;
        }
        if (verb == "EHLO") {
            ok = c.write(login_ ? "250-sink\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n"
                                : "250-sink\r\n250 8BITMIME\r\n");
        } else if (verb == "HELO" || verb == "NOOP") {
            ok = c.write("250 OK\r\n");
        } else if (verb == "AUTH" && upper(argument.substr(0, 5)) == "PLAIN") {
            // "PLAIN " takes six characters, so the credentials start at index 6. A client that
            // sends none gets an empty 334 prompt, and its next line is read here, so it does not
            // appear in commands_.
            std::string encoded = argument.size() > 6 ? argument.substr(6) : std::string();
            if (encoded.empty()) {
                if (!c.write("334 \r\n") || !c.readLine(encoded)) return;
            }
            const std::string plain = fromBase64(encoded); // authzid \0 user \0 password
            // For "\0bob\0pw" the NULs are at 0 and 4, giving user "bob" and password "pw". The
            // authzid before the first NUL is ignored.
            const std::size_t first = plain.find('\0');
            const std::size_t second = plain.find('\0', first + 1);
            ok = first == std::string::npos || second == std::string::npos
                     ? c.write("501 5.5.2 Malformed\r\n")
                     : checkLogin(plain.substr(first + 1, second - first - 1),
                                  plain.substr(second + 1));
        } else if (verb == "AUTH" && upper(argument.substr(0, 5)) == "LOGIN") {
            std::string user, password;
            // The user name may come with the command; otherwise it is prompted for, as the
            // password is in either case. Both arrive in base64.
            if (argument.size() > 6)
                user = argument.substr(6);
            else if (!c.write("334 " + toBase64("Username:") + "\r\n") || !c.readLine(user))
                return;
            if (!c.write("334 " + toBase64("Password:") + "\r\n") || !c.readLine(password)) return;
            ok = checkLogin(fromBase64(user), fromBase64(password));
        } else if (verb == "MAIL") {
            if (login_ && loggedIn.empty()) {
                ok = c.write("530 5.7.0 Authentication required\r\n");
            } else {
                // Starts a new message, dropping earlier recipients, and notes the login it is
                // sent under.
                current = Received{bracketed(argument), {}, {}, loggedIn};
                ok = c.write("250 OK\r\n");
            }
        } else if (verb == "RCPT") {
            current.recipients.push_back(bracketed(argument));
            ok = c.write("250 OK\r\n");
        } else if (verb == "DATA") {
            std::string data;
            if (!c.write("354 End data with <CR><LF>.<CR><LF>\r\n") ||
                !c.readUntil("\r\n.\r\n", data))
                return;
            // Drops the closing ".\r\n" but keeps the CR LF before it, which ends the last line:
            // "Hi\r\n.\r\n" has 7 bytes and leaves "Hi\r\n".
            current.data = unstuffed(data.substr(0, data.size() - 3));
            const std::optional<std::string> refusal = replacedReply(Step::EndOfData);
            if (!refusal) {
                // Stored before the 250 is written, so a client that has its answer finds the
                // message in received().
                std::lock_guard lock(mutex_);
                received_.push_back(current);
            }
            ok = c.write(refusal ? *refusal : std::string("250 OK queued\r\n"));
        } else if (verb == "RSET") {
            // Forgets the message begun but not the login, which `loggedIn` holds apart.
            current = Received{};
            ok = c.write("250 OK\r\n");
        } else if (verb == "QUIT") {
            c.write("221 Bye\r\n");
            return;
        } else {
            ok = c.write("502 5.5.1 Unrecognized command\r\n");
        }
        if (!ok) return;
    }
}

} // namespace qvtest
