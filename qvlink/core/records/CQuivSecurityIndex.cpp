/*
 * Walks and edits the criteria of a security index, held in an optional list that Load must supply
 * before a walk, an addition or a single removal. GetFirstCriteria starts the walk and
 * GetNextCriteria continues it through a shared cursor. The pointers they return lead into the
 * list, so don't use one after the list has changed.
 */
#include "qvlink/core/records/CQuivSecurityIndex.h"

#include "qvlink/core/wire/TrimRight.h"

#include <algorithm>

namespace qvlink {

CQuivSecurityIndex::CQuivSecurityIndex(std::string_view owner, std::string_view reportName,
                                       std::int32_t indexNumber, std::string_view indexName)
    : CQuivSecurityIndexInfo(trimRight(owner), trimRight(reportName), indexNumber,
                             trimRight(indexName))
{
}

const CQuivSecurityIndexCriteria* CQuivSecurityIndex::GetFirstCriteria()
{
    // A null return leaves the cursor and flag as they were.
    if (!Initialized() || !Load() || criteria_->empty()) return nullptr;
    firstCalled_ = true;
    // The cursor names the next element to return: with three criteria, the following calls give
    // elements 1 and 2, then null at 3.
    cursor_ = 1;
    return &criteria_->front();
}

const CQuivSecurityIndexCriteria* CQuivSecurityIndex::GetNextCriteria()
{
    if (!firstCalled_ || !criteria_ || cursor_ >= criteria_->size()) return nullptr;
    return &(*criteria_)[cursor_++];
}

int CQuivSecurityIndex::AddCriteria(std::int32_t indexField, std::int32_t compareOp,
                                    const char* securityField, std::int32_t booleanOp,
                                    std::int32_t order)
{
    if (!Load()) return 0;
    criteria_->emplace_back(indexField, compareOp, securityField, booleanOp, order);
    // Stable, so criteria that compare equal keep the order they were added in.
    std::stable_sort(criteria_->begin(), criteria_->end());
    return 1;
}

int CQuivSecurityIndex::RemoveCriteria(std::int32_t order)
{
    if (!Load()) return 0;
    const auto at =
        std::find_if(criteria_->begin(), criteria_->end(),
                     [&](const CQuivSecurityIndexCriteria& c) { return c.Order() == order; });
    if (at == criteria_->end()) return 0;
    criteria_->erase(at);
    return 1;
}

int CQuivSecurityIndex::RemoveAll()
{
    // Makes an empty list rather than none, and without Load, since the old criteria are not
    // needed.
    criteria_.emplace();
    cursor_ = 0;
    return 1;
}

} // namespace qvlink
