#pragma once
// The index of one report version as the stand-in keeps it, made from the version's
// generated pages and the profile's index definition. An index whose fields all stand on
// fixed page lines (line > 0) gives one entry per page; any other gives one entry per
// ledger line, taking each field from that line. Entries are sorted by value (then page
// and line), and each has the server's position for it: the offset that index value
// lists carry and an index page request can start from.
#include "testserver/PageGenerator.h"
#include "testserver/ReportCatalogue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

// One criterion of a criteria list as the server reads it.
struct Criterion {
    std::uint8_t field = 0; // index field, counted from 0
    std::uint8_t op = 0;    // 1 =, 2 !=, 3 >, 4 <, 5 >=, 6 <=, 7 BW
    std::string value;
    std::uint8_t connector = 0; // 1 AND, 2 OR, 3 END
};

// Whether a comparison's outcome (negative, 0, positive) meets a criterion operator from 1
// to 6 (=, !=, >, <, >=, <=); any other operator is never met.
[[nodiscard]] bool comparisonMeets(int cmp, int op);

struct IndexEntry {
    std::string value;               // the fields side by side, at most 50 characters
    std::vector<std::string> pieces; // one per index field, trailing blanks cut
    std::uint32_t page = 0;
    std::vector<int> rows; // the page line of each field
    std::uint32_t offset = 0;
};

class VersionIndex {
public:
    // The offset of the first entry; each further entry is kEntrySpacing further on.
    static constexpr std::uint32_t kFirstOffset = 350;
    static constexpr std::uint32_t kEntrySpacing = 64;

    VersionIndex(const PageGenerator& pages, std::uint32_t pageCount,
                 const IndexDefinition& definition);

    const IndexDefinition& definition() const { return definition_; }
    // Keeps the entries of the pages `kept` admits, at the positions that follow from it.
    template <class Admits> void keepPages(Admits kept)
    {
        std::erase_if(entries_, [&](const IndexEntry& e) { return !kept(e.page); });
        numberEntries();
    }
    const std::vector<IndexEntry>& entries() const { return entries_; }

    // Criteria are read left to right: AND and OR join each to what came before; END
    // closes the list. An empty list matches everything. "BW" means "begins with", as a
    // key search of a character field asks.
    static bool matches(const IndexEntry& entry, const std::vector<Criterion>& criteria);

    // The first matching entry at or after position `from` going forwards, at or before
    // it going backwards.
    std::optional<std::size_t> find(std::size_t from, bool forward,
                                    const std::vector<Criterion>& criteria) const;
    // The position of the first entry whose offset is at least `offset`.
    std::size_t atOffset(std::uint32_t offset) const;

private:
    void numberEntries();

    IndexDefinition definition_;
    std::vector<IndexEntry> entries_;
};

} // namespace testserver
