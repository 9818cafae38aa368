#pragma once
// One step of a Client's match walk (master index or custom index matches): GetNext
// before its GetFirst raises "Invalid calling sequence", the end leaves the status -1, a
// page that never came raises "The server did not send the list", and the match under
// the cursor is handed out as a MasterIndexReport bound to its page entry,
// which the object keeps alive.
#include "qvlink/automation/CMasterIndexReport.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/PagedMember.h"

#include "qvlink/core/records/CQuivMasterIndexRpt.h"

namespace qvlink {

template <class Key>
com::HRESULT matchStep(const ObjectIdentity& owner, const PagedList<CQuivMasterIndexRpt, Key>& list,
                       com::VARIANT* out, std::int32_t* istat, PageStep step)
{
    return answerStep(owner, step, kInvalidSequence, istat, [&] {
        return handOut<CMasterIndexReport>(
            out, istat, [&](CMasterIndexReport& m) { return m.Bind(list.currentShared()); },
            StoreRule::Clear);
    });
}

} // namespace qvlink
