#pragma once
// The places of a kind whose rows are split over tables of several test programs (a print
// path of the report window is printed there, Print List in the main window's tests): each
// place, a source file, with the table and the row that hold it. One list per kind; a scan
// of the sources fails on a place the list does not name, and each table on a row of its own
// it lacks.
#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace desk::test {

struct TablePlace {
    std::string_view source; // from the repository's root
    std::string_view table;
    std::string_view row;
};

// The rows the list gives one table, each once.
inline std::vector<std::string> rowsOfTable(std::span<const TablePlace> places,
                                            std::string_view table)
{
    std::vector<std::string> rows;
    for (const TablePlace& place : places)
        if (place.table == table && std::find(rows.begin(), rows.end(), place.row) == rows.end())
            rows.emplace_back(place.row);
    return rows;
}

// Whether the list names the source.
inline bool placeListed(std::span<const TablePlace> places, std::string_view source)
{
    return std::any_of(places.begin(), places.end(),
                       [&](const TablePlace& place) { return place.source == source; });
}

// A row's name with everything but letters and digits left out, as a test's name.
inline std::string placeTestName(std::string_view row)
{
    std::string name;
    for (const char c : row)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// A suite's run named for its row, as placeTestName names it.
struct PlaceTestName {
    template <class Info> std::string operator()(const Info& info) const
    {
        return placeTestName(info.param);
    }
};

} // namespace desk::test
