#pragma once
// What the report-server port adds to the catalogue of profiles and versions: how each
// version's generated pages are laid out, the password of a PDF version, the notes kept
// on its pages, and the command rights users have on reports.
#include "testserver/PageGenerator.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct VersionContent {
    std::string profile;
    std::uint32_t version = 0;
    PageLayout layout;
    // The password a PDF version is protected with ("" for none), and the scrambler key
    // it is sent with; a fresh random key when none is given.
    std::string pdfPassword;
    std::optional<std::array<std::uint8_t, 5>> passwordKey;
    std::map<std::uint32_t, std::string> notes; // page number -> note text
    // The pages of a version imported from a file, as the file's text laid them out; a
    // version without them is served generated pages.
    std::vector<std::string> importedPages;
    bool operator==(const VersionContent&) const = default;
};

// The 37 command-security values of a user on a report profile, for a local-network
// client and for a remote one. An empty user or profile stands for any; the command
// security in force is read by CommandRights.h.
struct ReportRights {
    static constexpr std::size_t kValues = 37;
    std::string user;
    std::string profile;
    std::array<std::int32_t, kValues> lan{};
    std::array<std::int32_t, kValues> remote{};
    bool operator==(const ReportRights&) const = default;
};

// The pages of an imported text file, each line ending in CR LF. Lines end at LF (a CR
// before it is dropped). Under PC carriage control ("1") a form feed starts a new page; under
// ANSI ("3") the first character of each line is its control: "1" a new page, "0" one blank
// line before it, "-" two, any other (blank, "+") none, and it is not part of the text.
// Machine control ("2") and others read as PC. A page ends after `linesPerPage` lines
// whatever the controls; a text without lines gives one empty page.
std::vector<std::string> importedTextPages(std::string_view text, std::string_view carriageControl,
                                           int linesPerPage);

struct ReportContent {
    std::vector<VersionContent> versions;
    std::vector<ReportRights> rights;

    // The content of a version, made with the defaults on first use (pages notes are
    // kept there).
    VersionContent& of(std::string_view profile, std::uint32_t version);
    // A version's notes, password and pages belong to the version, not to its number: they
    // go with a deleted version, and follow one moved or archived again under a new number,
    // so that a version later given the number starts without them.
    void drop(std::string_view profile, std::uint32_t version);
    void move(std::string_view fromProfile, std::uint32_t from, std::string_view toProfile,
              std::uint32_t to);
    bool operator==(const ReportContent&) const = default;
};

} // namespace testserver
