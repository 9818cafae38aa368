#pragma once
// The report catalogue the server holds: report groups with their profiles and users,
// report profiles with their definitions, versions and export templates. Lists are kept
// sorted by their keys (byte order), as the server pages through them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct IndexFieldDef {
    std::string name; // at most 30 characters
    int line = 0;
    int column = 1;
    int length = 1;
    int type = 2;
    bool ascending = true;
    int order = 0;
    char level = 'P'; // P page, D detail
    int century = 0;
    bool operator==(const IndexFieldDef&) const = default;
};

struct TestFieldDef {
    std::string name;     // at most 30 characters
    std::string trueTest; // one character
    std::string literal;  // at most 50 characters
    int line = 0;
    int column = 1;
    int length = 1;
    int testType = 1;
    int order = 0;
    char level = 'P';
    bool operator==(const TestFieldDef&) const = default;
};

struct IndexDefinition {
    int number = 1;
    std::string name; // at most 30 characters
    char type = 'P';
    bool security = false;
    std::vector<IndexFieldDef> fields; // at most 5 travel in the index record
    std::vector<TestFieldDef> tests;   // at most 5
    bool operator==(const IndexDefinition&) const = default;
};

struct ReportIdentifier {
    std::string name; // at most 20 characters
    int sequence = 1;
    int row = 1;
    int column = 1;
    int length = 1;
    bool operator==(const ReportIdentifier&) const = default;
};

struct ExportTestFieldDef {
    int number = 0;
    std::string name; // at most 20 characters
    int type = 0;
    std::string trueTest = "1";
    std::string value; // at most 25 characters
    int line = 0;
    int column = 0;
    int width = 0;
    std::string level = "0";
    bool operator==(const ExportTestFieldDef&) const = default;
};

struct ExportFieldDef {
    int number = 0;
    std::string column;     // column name, at most 32 characters
    std::string type = "b"; // the template editor's column type letter, "b" Alphanumeric
    int line = 0;
    int col = 1;
    int width = 1;
    int target = 0;
    std::string level = "0";
    std::string repeat = "N";
    std::vector<ExportTestFieldDef> tests; // at most 9
    bool operator==(const ExportFieldDef&) const = default;
};

struct ExportTemplateDef {
    std::string name;  // the description, at most 30 characters
    std::string owner; // a user id
    std::string method = "F";
    std::string startApp = "N";
    std::string application;
    int headerRows = 0;
    int footerRows = 0;
    std::string quote = "N";
    std::string quoteChar = "\"";
    std::string separator = ",";
    std::string targetDir;
    std::string targetFile;
    std::string passFile = "N";
    std::string collapse = "N";
    bool headings = true;
    std::vector<ExportFieldDef> fields; // at most 32
    bool operator==(const ExportTemplateDef&) const = default;
};

struct Version {
    std::uint32_t number = 1;
    std::uint32_t pages = 1;
    std::string extension = "TXT";
    std::string archiveLabel;
    std::string dateOfCtlg; // YYYYMMDD
    std::string timeOfCtlg; // HHMMSS
    std::uint32_t fileSize = 0;
    std::string reportDate;
    std::string reportTime;
    bool operator==(const Version&) const = default;
};

// A version as the catalogue lists it, catalogued and dated at `date` and `time`
// ("YYYYMMDD", "hhmmss"), with the size of a page file of `pages` pages.
Version catalogueVersion(std::uint32_t number, std::uint32_t pages, const std::string& date,
                         const std::string& time);

struct Profile {
    std::string name;        // at most 7 characters
    std::string description; // at most 30
    std::string archiveGroup;
    int dateRow = 0, dateColumn = 0, dateLength = 0;
    int timeRow = 0, timeColumn = 0, timeLength = 0;
    int maxVerToKeep = 0;
    std::string dataValue;   // report identification criteria
    std::string formOverlay; // overlay file name
    int headerRows = 0, footerRows = 0;
    int minVers = 0, maxVers = 0, cacheType = 0, cacheCount = 0;
    std::string repSepOnly = "N";
    int maxRptToKeep = 0;
    std::string currentExt = "TXT";
    std::string autoPurge = "N";
    std::string autoPurgeOption = "0"; // "0" no purging, "1" by versions, "2" by days
    int autoPurgeValue = 0;
    std::string resourceId;
    std::string reportType = "T";
    int maxToKeep = 0;
    // The kind of page its versions show (PageGenerator.h).
    std::string pageKind = "ledger";
    std::string fontName = "Courier New";
    int fontSize = 10;
    bool fontBold = false;
    int overlayX = 0, overlayY = 0, overlayWidth = 0, overlayHeight = 0;
    std::vector<ReportIdentifier> identifiers; // at most 10
    std::vector<IndexDefinition> indexes;      // at most 10
    std::vector<Version> versions;             // ascending by number
    std::vector<ExportTemplateDef> exportTemplates;
    bool operator==(const Profile&) const = default;
};

// The export templates assigned to a user for one report profile: what the user's template
// list shows in place of the templates the user owns.
struct TemplateAssignment {
    std::string user;
    std::string profile;
    std::vector<std::string> templates; // template names, in the order stored
    bool operator==(const TemplateAssignment&) const = default;
};

struct ReportGroup {
    std::string name;                  // at most 8 characters
    std::vector<std::string> profiles; // sorted
    std::vector<std::string> users;    // sorted
    bool operator==(const ReportGroup&) const = default;
};

} // namespace testserver
