#pragma once
// The logons: a random, non-zero client id for each, held while the logon connection that
// made it stays open. A logon belongs to the user record it was made by, not to the id: it
// is live only while that record stands and has not been ended for its user. Report
// connections are served only for a live client id.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace testserver {

class Sessions {
public:
    struct Logon {
        std::string user;
        std::uint64_t record = 0; // the user's record in the user table when it logged on
        std::int32_t clientType = 1;
        // Set once the logon was ended for its user: the status its connections are refused
        // with from then on.
        std::optional<std::uint16_t> endedWith;
    };

    // A new client id for the user's record, logged on as a client of the type its logon gave.
    std::uint32_t begin(const std::string& userId, std::uint64_t record,
                        std::int32_t clientType = 1);
    // The logon connection closed or logged on anew: the client id is forgotten.
    void end(std::uint32_t clientId);
    // Ends every logon of the user record at once (deleted or disabled): each is refused
    // with `status` until its logon connection forgets it. A later end of the same record
    // replaces an earlier one's status, so that a user disabled and then deleted is told it
    // is gone; a record made anew under the id is another record and ends none of these.
    void endRecord(std::uint64_t record, std::uint16_t status);
    // The logon of a client id that is still live, or null.
    [[nodiscard]] const Logon* live(std::uint32_t clientId) const;
    // The status a client id ended for its user is refused with, or nothing.
    [[nodiscard]] std::optional<std::uint16_t> endedWith(std::uint32_t clientId) const;
    // Whether the logon was made as a local-network client (type 1). Type 0 is sent both by
    // a plain logon and by a web client, which this server cannot tell apart: it counts as
    // remote, the stricter of the two.
    [[nodiscard]] bool lanClient(std::uint32_t clientId) const;
    std::size_t size() const { return logons_.size(); }

private:
    std::unordered_map<std::uint32_t, Logon> logons_;
};

} // namespace testserver
