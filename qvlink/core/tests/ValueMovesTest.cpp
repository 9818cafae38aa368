// Lists of these values grow by moving their entries, not by copying every string; the
// page classes and the fields whose copy does more than copy stay copy-only.
#include "qvlink/core/records/CIndexField.h"
#include "qvlink/core/records/CIndexValue.h"
#include "qvlink/core/records/CMasterIndexAssignedProfileIndex.h"
#include "qvlink/core/records/CMasterIndexField.h"
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExpTestField.h"
#include "qvlink/core/records/CQuivExportField.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/records/CQuivGroup.h"
#include "qvlink/core/records/CQuivImageMapping.h"
#include "qvlink/core/records/CQuivImportProfile.h"
#include "qvlink/core/records/CQuivIndexPage.h"
#include "qvlink/core/records/CQuivLgnDefaults.h"
#include "qvlink/core/records/CQuivMasterIndex.h"
#include "qvlink/core/records/CQuivMasterIndexRpt.h"
#include "qvlink/core/records/CQuivPage.h"
#include "qvlink/core/records/CQuivProfile.h"
#include "qvlink/core/records/CQuivReportIdentifier.h"
#include "qvlink/core/records/CQuivSecurityFieldValue.h"
#include "qvlink/core/records/CQuivSecurityIndex.h"
#include "qvlink/core/records/CQuivSecurityIndexCriteria.h"
#include "qvlink/core/records/CQuivSecurityIndexInfo.h"
#include "qvlink/core/records/CQuivUserIDName.h"
#include "qvlink/core/records/CQuivUserProfile.h"
#include "qvlink/core/records/CQuivUserProfileInfo.h"
#include "qvlink/core/records/CQuivVersion.h"
#include "qvlink/core/records/CSearchFieldCriteria.h"
#include "qvlink/core/records/CTestField.h"
#include "qvlink/core/records/GroupInfo.h"
#include "qvlink/core/records/NamedServerObject.h"
#include "qvlink/core/servers/CQuivMasterServer.h"
#include "qvlink/core/servers/CQuivServer.h"

#include <type_traits>

namespace qvlink {
namespace {

// std::vector moves entries on growth only when the move cannot throw.
template <class... T>
constexpr bool movedOnGrowth = (std::is_nothrow_move_constructible_v<T> && ...);

static_assert(
    movedOnGrowth<CIndexField, CIndexValue, CMasterIndexAssignedProfileIndex, CQuivExpTempInfo,
                  CQuivExpTestField, CQuivExportTemplate, CQuivGroup, CQuivImageMapping,
                  CQuivImportProfile, CQuivLgnDefaults, CQuivMasterIndex, CQuivMasterIndexRpt,
                  CQuivMasterServer, CQuivProfile, CQuivReportIdentifier, CQuivSecurityFieldValue,
                  CQuivSecurityIndex, CQuivSecurityIndexCriteria, CQuivSecurityIndexInfo,
                  CQuivServer, CQuivUserIDName, CQuivUserProfile, CQuivUserProfileInfo,
                  CQuivVersion, CSearchFieldCriteria, CTestField, GroupInfo, NamedServerObject>);

// Copy-only: a moved-from page would report a length without data, a moved-from export
// field a test field count without test fields, and a master index field's copy trims.
static_assert(!movedOnGrowth<CQuivPage>);
static_assert(!movedOnGrowth<CQuivIndexPage>);
static_assert(!movedOnGrowth<CQuivExportField>);
static_assert(!movedOnGrowth<CMasterIndexField>);

} // namespace
} // namespace qvlink
