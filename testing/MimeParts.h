#pragma once
// Reads back a multipart MIME message a test received: its headers and each part with
// its body decoded from base64.
#include <string>
#include <vector>

namespace qvtest {

struct MimePart {
    std::string headers;  // as received, CRLF line ends
    std::string body;     // decoded
    std::string fileName; // the filename parameter, "" for the text part
};

struct ParsedMail {
    std::string headers;
    std::vector<MimePart> parts;
    // The value of the first header of that name (case-insensitive), unfolded.
    std::string header(const std::string& name) const;
};

ParsedMail parseMail(const std::string& data);

// RFC 2047 encoded words decoded (UTF-8, B and Q); other text unchanged.
std::string decodeHeaderText(const std::string& value);

} // namespace qvtest
