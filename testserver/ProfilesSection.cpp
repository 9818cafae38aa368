// The "profiles" section: report profiles with their definitions, versions and export
// templates.
//
//   {"name": "PAYROLL", "description": "Monthly payroll register", "archiveGroup": "ARCH2024",
//    "formOverlay": "PAYFORM.bmp", "pages": "payroll", "fontName": "Courier New", "fontSize": 9,
//    "overlay": [0, 0, 816, 1056], "headerRows": 5, "footerRows": 2, "maxVerToKeep": 24,
//    "dataValue": "...", "dateRow": 2, "dateColumn": 110, "dateLength": 10,
//    "identifiers": [{"name": "TITLE", "sequence": 1, "row": 1, "column": 50, "length": 16}],
//    "indexes": [{"number": 1, "name": "ACCOUNT", "type": "P", "security": false,
//                 "fields": [{"name": "ACCOUNT", "line": 0, "column": 1, "length": 10,
//                             "type": 2, "ascending": true, "level": "P"}],
//                 "tests": [{"name": "KIND", "trueTest": "T", "literal": "INV", ...}]}],
//    "versions": [{"number": 1, "pages": 12, "date": "20240131", "time": "063000"}]
//             or {"count": 24, "pages": 12, "from": "20230131"} (month ends from that date),
//    "exportTemplates": [{"name": "Monthly totals", "owner": "ADMIN", "separator": ",",
//                         "fields": [{"number": 0, "column": "ACCOUNT", "line": 0,
//                                     "col": 1, "width": 10}]}]}
//    Every export field carries the default test field numbered 5 over its own place, as a
//    template stored through the client always does.
#include "testserver/CatalogueJson.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueSections.h"
#include "testserver/MonthEnds.h"
#include "testserver/PageGenerator.h"

namespace testserver {

namespace {

// The fallback comes before the bounds here, the reverse of json::integer, so that callers can
// leave the bounds out.
int integer(const nlohmann::json& o, std::string_view key, int fallback, int low = -1000000,
            int high = 1000000)
{
    return static_cast<int>(json::integer(o, key, low, high, fallback));
}

// A one-letter code ("P" or "D"), P when missing or empty.
char letter(const nlohmann::json& o, std::string_view key)
{
    const std::string t = json::text(o, key, 1, "P");
    return t.empty() ? 'P' : t[0];
}

// Builds one index with its fields and tests in the order the file lists them. A missing "fields"
// or "tests" leaves that list empty.
IndexDefinition loadIndex(const nlohmann::json& o)
{
    IndexDefinition d;
    d.number = integer(o, "number", 1, 1, 10);
    d.name = json::text(o, "name", 30);
    d.type = letter(o, "type");
    d.security = json::flag(o, "security");
    if (o.contains("fields"))
        for (const auto& f : json::arrayOfObjects(o.at("fields"))) {
            IndexFieldDef x;
            x.name = json::text(f, "name", 30);
            x.line = integer(f, "line", 0, 0, 65535);
            x.column = integer(f, "column", 1, 1, 32767);
            x.length = integer(f, "length", 1, 1, 50);
            x.type = integer(f, "type", 2, 1, 9);
            x.ascending = json::flag(f, "ascending", true);
            // Taken before the push, so the order is the zero-based position: the first field gets
            // 0, the third 2. Tests are numbered the same way, on their own.
            x.order = static_cast<int>(d.fields.size());
            x.level = letter(f, "level");
            x.century = integer(f, "century", 0);
            d.fields.push_back(std::move(x));
        }
    if (o.contains("tests"))
        for (const auto& t : json::arrayOfObjects(o.at("tests"))) {
            TestFieldDef x;
            x.name = json::text(t, "name", 30);
            x.trueTest = json::text(t, "trueTest", 1, "T");
            x.literal = json::text(t, "literal", 50, "");
            x.line = integer(t, "line", 0);
            x.column = integer(t, "column", 1);
            x.length = integer(t, "length", 1);
            x.testType = integer(t, "testType", 1);
            x.order = static_cast<int>(d.tests.size());
            x.level = letter(t, "level");
            d.tests.push_back(std::move(x));
        }
    // The index record carries at most five of each, so a sixth is refused here instead of being
    // lost when the record is built.
    if (d.fields.size() > 5 || d.tests.size() > 5)
        throw CatalogueError("index " + d.name + ": at most 5 fields and 5 tests");
    return d;
}

// Takes either form of "versions": an object generates a run of versions, an array lists them one
// by one.
std::vector<Version> loadVersions(const nlohmann::json& o)
{
    std::vector<Version> versions;
    if (o.is_object()) {
        // A count of 0, also the default, gives a profile without versions.
        const int count = integer(o, "count", 0, 0, 100000);
        const auto pages = static_cast<std::uint32_t>(integer(o, "pages", 1, 1, 100000));
        const std::string from = json::date(o, "from").value_or("20240131");
        // Numbers start at 1 while the month offset starts at 0: with a count of 24 and "from"
        // 20230131, version 1 takes offset 0 and version 24 offset 23. All share one page count
        // and time.
        for (int i = 0; i < count; ++i)
            versions.push_back(catalogueVersion(static_cast<std::uint32_t>(i + 1), pages,
                                                monthEndAfter(from, i), "063000"));
        return versions;
    }
    for (const auto& v : json::arrayOfObjects(o)) {
        Version x = catalogueVersion(
            static_cast<std::uint32_t>(integer(v, "number", 1, 1, 2147483646)),
            static_cast<std::uint32_t>(integer(v, "pages", 1, 1, 100000)),
            json::date(v, "date").value_or("20240131"), json::text(v, "time", 6, "063000"));
        // catalogueVersion leaves the extension at its default, so a listed version sets its own
        // afterwards.
        x.extension = json::text(v, "extension", 3, "TXT");
        versions.push_back(std::move(x));
    }
    return versions;
}

// Builds one export template. Where the file is silent, the fallbacks given here win over the
// member defaults of ExportTemplateDef: method becomes "0", not "F", and quote "0", not "N".
ExportTemplateDef loadTemplate(const nlohmann::json& o)
{
    ExportTemplateDef t;
    t.name = json::text(o, "name", 30);
    t.owner = json::text(o, "owner", 8, "");
    t.method = json::text(o, "method", 1, "0"); // what the template editor stores
    t.application = json::text(o, "application", 13, "");
    t.headerRows = integer(o, "headerRows", 0, 0, 32767);
    t.footerRows = integer(o, "footerRows", 0, 0, 32767);
    // "0" nothing quoted, "1" every field, "2" every field but the numeric ones.
    t.quote = json::text(o, "quote", 1, "0");
    t.quoteChar = json::text(o, "quoteChar", 1, "\"");
    t.separator = json::text(o, "separator", 1, ",");
    t.targetDir = json::text(o, "targetDir", 254, "");
    t.targetFile = json::text(o, "targetFile", 13, "");
    t.headings = json::flag(o, "headings", true);
    if (o.contains("fields"))
        for (const auto& f : json::arrayOfObjects(o.at("fields"))) {
            ExportFieldDef x;
            // Without a number of its own a field takes its position, 0 for the first and 31 for
            // the thirty-second, which is also the highest number accepted.
            x.number = integer(f, "number", static_cast<int>(t.fields.size()), 0, 31);
            x.column = json::text(f, "column", 32);
            // The column type is a letter from "b" (the first type of the template editor's
            // list, Alphanumeric) on; the field's standard test carries the same type by its
            // position in that list, which is what the viewer's export reads.
            x.type = json::text(f, "type", 1, "b");
            // The range matters beyond the letter itself: the standard test's type is computed
            // from it below, and b to w keeps that between 0 and 21.
            if (x.type.size() != 1 || x.type[0] < 'b' || x.type[0] > 'w')
                throw CatalogueError("template " + t.name + ": a field's \"type\" is b to w");
            x.line = integer(f, "line", 0);
            x.col = integer(f, "col", 1);
            x.width = integer(f, "width", 1);
            // The target defaults to the field's position too, so fields without one are exported
            // in the order listed.
            x.target = integer(f, "target", static_cast<int>(t.fields.size()));
            x.level = json::text(f, "level", 1, "0");
            x.repeat = json::text(f, "repeat", 1, "N");
            // The standard test copies the field's line, column, width and level, so it has to be
            // built after those are read. Its trueTest and value keep the defaults of
            // ExportTestFieldDef.
            ExportTestFieldDef standard;
            standard.number = 5;
            standard.name = "(none)";
            standard.line = x.line;
            standard.column = x.col;
            standard.width = x.width;
            // The letter's distance from b: "b" gives 0, "d" gives 2, "w" gives 21.
            standard.type = x.type[0] - 'b';
            standard.level = x.level;
            x.tests.push_back(std::move(standard));
            t.fields.push_back(std::move(x));
        }
    // Checked once all fields are read; exactly 32 pass.
    if (t.fields.size() > 32) throw CatalogueError("template " + t.name + ": at most 32 fields");
    return t;
}

} // namespace

// Fills the catalogue date and the report date from the same pair of values. The extension is left
// at the default of Version, for the caller to change.
Version catalogueVersion(std::uint32_t number, std::uint32_t pages, const std::string& date,
                         const std::string& time)
{
    Version v;
    v.number = number;
    v.pages = pages;
    // The label takes the year from the date, so 20240131 gives ARCH2024.
    v.archiveLabel = "ARCH" + date.substr(0, 4);
    v.dateOfCtlg = date;
    v.timeOfCtlg = time;
    // Each page counts 8844 bytes, so 12 pages give 106128. The product is 32-bit unsigned and
    // would wrap above 485636 pages; the loader's limit of 100000 stays well below that.
    v.fileSize = pages * 66u * 134u;
    v.reportDate = date;
    v.reportTime = time;
    return v;
}

// Appends the section's profiles to the catalogue, then sorts and looks for duplicates. An
// exception leaves the profiles read so far in the catalogue, so a caller that catches it must not
// go on with that catalogue as if it were complete.
void loadProfiles(const nlohmann::json& section, Catalogue& catalogue)
{
    for (const auto& o : json::arrayOfObjects(section)) {
        Profile p;
        // Read outside the try block because the handler below needs the name for its message.
        p.name = json::text(o, "name", 7);
        try {
            if (p.name.empty()) throw CatalogueError("\"name\" is empty");
            p.description = json::text(o, "description", 30, "");
            p.archiveGroup = json::text(o, "archiveGroup", 11, "");
            p.formOverlay = json::text(o, "formOverlay", 260, "");
            // Passing the member itself as the fallback keeps the default declared in Profile,
            // here "ledger"; the font, font size and report type do the same.
            p.pageKind = json::text(o, "pages", 20, p.pageKind);
            // Checked while loading, so that an unknown kind stops here with the profile's name
            // and not later when a page is made.
            if (!isPageKind(p.pageKind))
                throw CatalogueError("\"pages\" names no kind of page: " + p.pageKind);
            p.dataValue = json::text(o, "dataValue", 254, "");
            p.fontName = json::text(o, "fontName", 255, p.fontName);
            p.fontSize = integer(o, "fontSize", p.fontSize, 1, 72);
            p.fontBold = json::flag(o, "fontBold");
            p.dateRow = integer(o, "dateRow", 0);
            p.dateColumn = integer(o, "dateColumn", 0);
            p.dateLength = integer(o, "dateLength", 0);
            p.timeRow = integer(o, "timeRow", 0);
            p.timeColumn = integer(o, "timeColumn", 0);
            p.timeLength = integer(o, "timeLength", 0);
            p.maxVerToKeep = integer(o, "maxVerToKeep", 0);
            p.headerRows = integer(o, "headerRows", 0);
            p.footerRows = integer(o, "footerRows", 0);
            p.reportType = json::text(o, "reportType", 1, p.reportType);
            p.resourceId = json::text(o, "resourceId", 8, "");
            if (o.contains("overlay")) {
                const auto& r = o.at("overlay");
                // All four numbers or none: without "overlay" the members stay 0, and the size
                // test must come before the elements are indexed.
                if (!r.is_array() || r.size() != 4)
                    throw CatalogueError("\"overlay\" must be [x, y, width, height]");
                p.overlayX = r[0].get<int>();
                p.overlayY = r[1].get<int>();
                p.overlayWidth = r[2].get<int>();
                p.overlayHeight = r[3].get<int>();
            }
            if (o.contains("identifiers"))
                for (const auto& i : json::arrayOfObjects(o.at("identifiers")))
                    p.identifiers.push_back({json::text(i, "name", 20), integer(i, "sequence", 1),
                                             integer(i, "row", 1), integer(i, "column", 1),
                                             integer(i, "length", 1)});
            if (o.contains("indexes"))
                for (const auto& i : json::arrayOfObjects(o.at("indexes")))
                    p.indexes.push_back(loadIndex(i));
            // Ten of each pass, an eleventh of either refuses the profile.
            if (p.identifiers.size() > 10 || p.indexes.size() > 10)
                throw CatalogueError("at most 10 identifiers and 10 indexes");
            if (o.contains("versions")) p.versions = loadVersions(o.at("versions"));
            if (o.contains("exportTemplates"))
                for (const auto& t : json::arrayOfObjects(o.at("exportTemplates")))
                    p.exportTemplates.push_back(loadTemplate(t));
        } catch (const CatalogueError& e) {
            // Puts the profile's name in front of whatever failed inside, including errors from
            // loadIndex and loadTemplate, as in "profile PAYROLL: index ACCOUNT: at most 5 fields
            // and 5 tests".
            throw CatalogueError("profile " + p.name + ": " + e.what());
        }
        catalogue.profiles.push_back(std::move(p));
    }
    // Profiles were appended in file order, while the catalogue's lists are kept sorted by key.
    // One sort after the loop is enough.
    sortCatalogue(catalogue);
    // The name is the key by which profiles are looked up, so two with the same name could not be
    // told apart.
    if (const auto* twice = firstDuplicate(catalogue.profiles))
        throw CatalogueError("profile " + twice->name + ": listed twice");
}

} // namespace testserver
