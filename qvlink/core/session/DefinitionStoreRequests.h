#pragma once
// Payloads of the requests that store a definition whole: report definitions with the
// upload of their form overlay, master index definitions, export templates and a user's
// export template list. Names that identify what is stored refuse a payload they do not
// fit; descriptive texts are cut to their fields.
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CReportDefinition.h"
#include "qvlink/core/wire/FieldWidth.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink::administration {

inline constexpr std::uint8_t kInsertExportTemplate = 98;
inline constexpr std::uint8_t kInsertMasterIndexDef = 108; // 'l'
inline constexpr std::uint8_t kDeleteMasterIndexDef = 109; // 'm'
inline constexpr std::uint8_t kUploadOverlay = 125;        // '}'
inline constexpr std::uint8_t kInsertReportDefinition = 153;
inline constexpr std::uint8_t kInsertUserExportTemplateList = 158;

inline constexpr std::size_t kOverlayChunkSize = 512000;
inline constexpr std::size_t kOverlayNameWidth = widths::OverlayName.width;
// The reply to an overlay chunk: non-zero here when the server needs no more chunks.
inline constexpr std::size_t kOverlayStopFlagAt = 8;
inline constexpr std::size_t kUserTemplateListSize = 31019;
inline constexpr std::size_t kMaxUserTemplates = 1000;

// 0 insert flag (1 add, 0 update); 4 the definition's body. The work buffer grows with
// CheckBufSize from 1000 bytes. Refused when the profile name, an identifier's or an index
// definition's name or the identification criteria do not fit.
std::optional<std::string> reportDefinition(const ReportDefinitionBody& body, std::int32_t insert);
// One chunk of a form overlay: the flags; on the first chunk the total size at 8, the
// picture's name at 12 (258) and the directory flag at 270; then the data (from 274 on the
// first chunk, 8 on the others). Refused when the name does not fit.
std::optional<std::string> overlayChunk(bool first, bool last, std::uint32_t total,
                                        std::string_view name, std::int32_t directoryFlag,
                                        std::string_view data);
// The 699 bytes of request 'l'. Refused for more than nine assigned profile indexes or
// fields (the request has nine slots of each), and for a master index or report profile
// name that does not fit.
std::optional<std::string> masterIndexDef(const CQuivMasterIndex& index);
// 0 master index id (9); 9 an empty profile name (8); 17 index number 0.
std::optional<std::string> deleteMasterIndexDef(std::string_view id);
// The export template record. Refused when its report profile name, its name
// (description) or its owner does not fit.
std::optional<std::string> exportTemplate(const CQuivExportTemplate& t);
// 0 count (16-bit); 2 user id (9); 11 report profile (8); 19 the template names, 31 bytes
// each, 1000 slots. Refused for more than 1000 names or a name that does not fit.
std::optional<std::string> userTemplateList(std::string_view userId, std::string_view profile,
                                            const std::vector<CQuivExpTempInfo>& list);

} // namespace qvlink::administration
