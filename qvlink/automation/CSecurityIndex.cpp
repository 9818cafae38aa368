/*
 * Exposes one security index and its criteria to automation callers as a thin layer over a core
 * record. Bind must succeed first: it hands the record its session, and the other members refuse
 * to work until the record reports itself initialized. Properties go through IndexGet and the
 * members with a status through IndexMember, which share that check. Criteria are added, removed
 * and walked in the held record, and Update passes them on to the server.
 */
#include "qvlink/automation/CSecurityIndex.h"

#include "qvlink/automation/CSecurityIndexCriteria.h"
#include "qvlink/automation/HandOut.h"
#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/PagedList.h"
#include "qvlink/automation/StoreAnswer.h"
#include "qvlink/automation/VariantArgs.h"

#include <string>

namespace qvlink {

namespace {

constexpr ObjectIdentity kIndex{CLSID_SecurityIndex, IID_ISecurityIndex};

} // namespace

bool CSecurityIndex::Bind(SessionRef session, std::unique_ptr<CQuivSecurityIndex> index)
{
    // Both pointers are tested before any field changes, so a refused call leaves an earlier
    // binding in place.
    if (!session || !index) return false;
    // The session is used here before the move below gives it away. session_ is declared ahead of
    // index_, so on destruction the record goes first, while session_ is still held.
    index->Initialize(session.get());
    session_ = std::move(session);
    index_.bindOwned(std::move(index));
    return true;
}

template <class F> HRESULT CSecurityIndex::IndexMember(std::int32_t* plStat, F&& body)
{
    // The failure status is handed in up front, so a body writes *plStat only on success. A body
    // that returns S_OK without touching it reports failure through the status alone.
    return istatMember(CLSID_SecurityIndex, plStat, kIstatFailed, [&]() -> HRESULT {
        if (!Bound()) return raise(kIndex, kNotInitialized);
        return body();
    });
}

template <class T, class F> HRESULT CSecurityIndex::IndexGet(T* result, F&& body)
{
    // Getters have no status argument, so an unbound object shows only in the returned HRESULT.
    return getterMember(CLSID_SecurityIndex, result, [&]() -> HRESULT {
        if (!Bound()) return raise(kIndex, kNotInitialized);
        return body();
    });
}

HRESULT CSecurityIndex::get_Owner(BSTR* owner)
{
    return IndexGet(owner, [&] { return newString(owner, index_->Owner()); });
}

HRESULT CSecurityIndex::get_ReportName(BSTR* reportName)
{
    return IndexGet(reportName, [&] { return newString(reportName, index_->ReportName()); });
}

HRESULT CSecurityIndex::get_IndexNumber(std::int32_t* indexNumber)
{
    return IndexGet(indexNumber, [&] { return giveNumber(indexNumber, index_->IndexNumber()); });
}

HRESULT CSecurityIndex::get_IndexName(BSTR* indexName)
{
    return IndexGet(indexName, [&] { return newString(indexName, index_->IndexName()); });
}

HRESULT CSecurityIndex::AddSecurityCriteria(std::int32_t lFieldNumber, std::int32_t lCompareOp,
                                            BSTR SecurityField, std::int32_t BooleanOp,
                                            std::int32_t Order, std::int32_t* plStat)
{
    return IndexMember(plStat, [&]() -> HRESULT {
        // Only an answer of exactly 1 counts as added. Any other answer still returns S_OK, so
        // callers must look at the status.
        const std::string field = ansiOf(SecurityField);
        // Criteria that cannot be read give -1 rather than an empty list to add to: Update
        // would otherwise replace the server's criteria, and with them who sees which pages.
        if (index_->AddCriteria(lFieldNumber, lCompareOp, field.c_str(), BooleanOp, Order) == 1)
            *plStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CSecurityIndex::HandOutCriterion(VARIANT* out, std::int32_t* plStat,
                                         const CQuivSecurityIndexCriteria* criterion)
{
    // No criterion is a normal end of the walk, not an error: S_OK, with `out` not written here.
    if (!criterion) return win::S_OK;
    return handOut<CSecurityIndexCriteria>(out, plStat, [&](CSecurityIndexCriteria& object) {
        object.Bind(*criterion);
        // Binding a criterion cannot be refused, so the answer is a constant.
        return true;
    });
}

HRESULT CSecurityIndex::GetFirstCriteria(VARIANT* Criteria, std::int32_t* plStat)
{
    return IndexMember(plStat, [&]() -> HRESULT {
        if (!Criteria) return win::E_POINTER;
        // Fetched in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, and CriteriaRead has to be asked after the read that this call may start.
        const CQuivSecurityIndexCriteria* criterion = index_->GetFirstCriteria();
        // The criteria are read whole on first use: a read that failed is no index
        // without criteria.
        switch (fetchedEntry(criterion, index_->CriteriaRead())) {
        case Fetched::NotReceived: return raise(kIndex, kListNotReceived);
        case Fetched::None: return win::S_OK;
        case Fetched::Entries: break;
        }
        return HandOutCriterion(Criteria, plStat, criterion);
    });
}

HRESULT CSecurityIndex::GetNextCriteria(VARIANT* Criteria, std::int32_t* plStat)
{
    return IndexMember(plStat, [&]() -> HRESULT {
        if (!Criteria) return win::E_POINTER;
        // The walk position lives in index_, so all callers of this object share one walk.
        return HandOutCriterion(Criteria, plStat, index_->GetNextCriteria());
    });
}

HRESULT CSecurityIndex::RemoveCriteria(std::int32_t Order, std::int32_t* plStat)
{
    return IndexMember(plStat, [&]() -> HRESULT {
        // The criterion is chosen by its Order value; an answer other than 1 leaves the failure
        // status.
        if (index_->RemoveCriteria(Order) == 1) *plStat = kIstatOk;
        return win::S_OK;
    });
}

HRESULT CSecurityIndex::Update(std::int32_t* plStat)
{
    return IndexMember(plStat, [&]() -> HRESULT {
        // The update sends every criterion, read first.
        return storeAfterRead(
            kIndex, *session_, [&] { return index_->Load(); }, [&] { return index_->Update(); },
            plStat);
    });
}

HRESULT CSecurityIndex::RemoveAll(std::int32_t* plStat)
{
    return IndexMember(plStat, [&]() -> HRESULT {
        // This call gives no result to test, so a bound object always reports success.
        index_->RemoveAll();
        *plStat = kIstatOk;
        return win::S_OK;
    });
}

} // namespace qvlink
