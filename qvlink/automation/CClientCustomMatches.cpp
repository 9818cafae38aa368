// The Client's custom index matches: the searches a custom index script runs with the
// server object at hand. The short form (request 161) and the long form (request 187)
// walk one shared page; each GetNext asks further pages in its own form.
//
// A later page is asked for from the last match held. Whether it begins with that match
// again is the server's affair: the repeat is dropped when it comes, and a page that brings
// only the repeat, or nothing, ends the walk; a single new match on a page is returned.
#include "qvlink/automation/CClient.h"
#include "qvlink/automation/MatchStep.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kClient{CLSID_Client, IID_IClient};
constexpr std::int32_t kForward = 1;
constexpr std::int32_t kAscending = 1;
constexpr std::int32_t kCustomMatchPage = 500;

} // namespace

template <class Step>
HRESULT CClient::CustomMatchMember(bool longForm, VARIANT* out, std::int32_t* istat, Step&& step)
{
    return istatMember(CLSID_Client, istat, kIstatFailed, [&]() -> HRESULT {
        if (const HRESULT hr = NeedSession(); win::FAILED(hr)) return hr;
        if (!out) return win::E_POINTER;
        customLongForm_ = longForm;
        return matchStep(kClient, customMatches_, out, istat, step());
    });
}

std::optional<std::vector<CQuivMasterIndexRpt>>
CClient::FetchCustomMatches(const CustomMatchKey& start)
{
    // The texts travel as given; each form's request cuts them to its own fields.
    if (customLongForm_)
        return session_->RetrieveCustomMatches3(customCriteria_, customFieldDefs_, customOrderBy_,
                                                start.profile, start.version, start.page,
                                                start.line, kForward, kAscending, kCustomMatchPage);
    return session_->RetrieveCustomMatches(customCriteria_, customFieldDefs_, customOrderBy_,
                                           start.profile, start.version, start.page, start.line,
                                           kForward, kAscending, kCustomMatchPage);
}

HRESULT CClient::FirstCustomMatch(bool longForm, BSTR criteria, BSTR fieldDefs, BSTR orderBy,
                                  VARIANT* out, std::int32_t* istat)
{
    return CustomMatchMember(longForm, out, istat, [&] {
        customCriteria_ = ansiOf(criteria);
        customFieldDefs_ = ansiOf(fieldDefs);
        customOrderBy_ = ansiOf(orderBy);
        return customMatches_.first(CustomMatchKey{});
    });
}

HRESULT CClient::GetFirstCustomMatch(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                     VARIANT* pvarCustomIndexRpt, std::int32_t* istat)
{
    return FirstCustomMatch(false, Criteria, FieldDefs, OrderBy, pvarCustomIndexRpt, istat);
}

HRESULT CClient::GetNextCustomMatch(VARIANT* pvarCustomIndexRpt, std::int32_t* istat)
{
    return CustomMatchMember(false, pvarCustomIndexRpt, istat,
                             [&] { return customMatches_.next(); });
}

HRESULT CClient::GetFirstCustomMatch2(BSTR Criteria, BSTR FieldDefs, BSTR OrderBy,
                                      VARIANT* pvarCustomIndexRpt, std::int32_t* istat)
{
    return FirstCustomMatch(true, Criteria, FieldDefs, OrderBy, pvarCustomIndexRpt, istat);
}

HRESULT CClient::GetNextCustomMatch2(VARIANT* pvarCustomIndexRpt, std::int32_t* istat)
{
    return CustomMatchMember(true, pvarCustomIndexRpt, istat,
                             [&] { return customMatches_.next(); });
}

} // namespace qvlink
