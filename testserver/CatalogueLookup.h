#pragma once
// Finding entries of the catalogue by their keys (the lists are sorted by them).
#include "testserver/Catalogue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace testserver {

const ReportGroup* findReportGroup(const Catalogue& c, std::string_view name);
const Profile* findProfile(const Catalogue& c, std::string_view name);
const Version* findVersion(const Profile& p, std::uint32_t number);
const MasterIndex* findMasterIndex(const Catalogue& c, std::string_view name);
const CustomIndex* findCustomIndex(const Catalogue& c, std::int32_t id);

// The name a form overlay picture is kept under: the overlay's last part, with ".bmp"
// appended when it has no extension (as clients ask for it and upload it).
std::string overlayFileName(std::string_view overlay);

// Puts every list of the catalogue into the order the server pages through it, and the
// keys of each master index in line with its hits. Loaders and generators call it after
// they change the lists.
void sortCatalogue(Catalogue& c);

// The first entry of a list sorted by name whose name the next entry repeats, or null.
template <class T> const T* firstDuplicate(const std::vector<T>& sorted)
{
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i - 1].name == sorted[i].name) return &sorted[i];
    return nullptr;
}

} // namespace testserver
