// Lists of these values grow by moving their entries, not by copying every string; the
// page classes and the fields whose copy does more than copy stay copy-only.
#include "core/CIndexField.h"
#include "core/CIndexValue.h"
#include "core/CMasterIndexAssignedProfileIndex.h"
#include "core/CMasterIndexField.h"
#include "core/CQuivExpTempInfo.h"
#include "core/CQuivExpTestField.h"
#include "core/CQuivExportField.h"
#include "core/CQuivExportTemplate.h"
#include "core/CQuivGroup.h"
#include "core/CQuivImageMapping.h"
#include "core/CQuivImportProfile.h"
#include "core/CQuivIndexPage.h"
#include "core/CQuivLgnDefaults.h"
#include "core/CQuivMasterIndex.h"
#include "core/CQuivMasterIndexRpt.h"
#include "core/CQuivMasterServer.h"
#include "core/CQuivPage.h"
#include "core/CQuivProfile.h"
#include "core/CQuivReportIdentifier.h"
#include "core/CQuivSecurityFieldValue.h"
#include "core/CQuivSecurityIndex.h"
#include "core/CQuivSecurityIndexCriteria.h"
#include "core/CQuivSecurityIndexInfo.h"
#include "core/CQuivServer.h"
#include "core/CQuivUserIDName.h"
#include "core/CQuivUserProfile.h"
#include "core/CQuivUserProfileInfo.h"
#include "core/CQuivVersion.h"
#include "core/CSearchFieldCriteria.h"
#include "core/CTestField.h"
#include "core/GroupInfo.h"
#include "core/NamedServerObject.h"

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
