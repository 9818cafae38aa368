#pragma once
// The records the server sends for its catalogue, laid out field by field from the
// protocol's tables (written here on their own rather than through the client's
// classes, so that a misreading on one side shows up against the other).
#include "testserver/CustomIndexCatalogue.h"
#include "testserver/MasterIndexCatalogue.h"
#include "testserver/ReportCatalogue.h"

#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testserver::records {

inline constexpr std::size_t kGroup = 9;
inline constexpr std::size_t kProfile = 39;
inline constexpr std::size_t kVersion = 84;
inline constexpr std::size_t kMasterMatch = 88;
inline constexpr std::size_t kIndexRecord = 986;
inline constexpr std::size_t kUserIdName = 60;
inline constexpr std::size_t kMasterKey = 51;
inline constexpr std::size_t kNarrowCustomMatch = 224;
inline constexpr std::size_t kWideCustomMatch = 1376;
inline constexpr std::size_t kExportTemplate = 22819;

void profile(qvlink::WireWriter& w, std::size_t at, const Profile& p);
// The version record carries the profile's name.
void version(qvlink::WireWriter& w, std::size_t at, std::string_view profile, const Version& v);
void indexRecord(qvlink::WireWriter& w, std::size_t at, std::string_view profile,
                 const IndexDefinition& d);
void customMatch(qvlink::WireWriter& w, std::size_t at, const CustomMatch& m, bool wide,
                 const Version* v);

// The data of the replies that carry one definition, after the Header.
std::string reportDefinitionBody(const Profile& p);
std::string exportTemplate(std::string_view profile, const ExportTemplateDef& t);
std::string masterIndexDefinition(const MasterIndex& m, std::size_t firstAssigned);

} // namespace testserver::records
