#pragma once
// The note members of the page objects. The note requests name no page: they act on the
// page the server holds as current for the report connection, which moves with every
// page request, print, export or find. A page object's notes belong to its own page, so
// when the connection's current page is another, the page is asked for again first (its
// text is dropped); if that fails the member answers -1 and sends no note request.
// Afterwards the page that was current is asked for again, so that a note kept through a
// page object held from earlier leaves the version's walk (GetNextpage, GetPrevPage) and
// its current page (get_PdfPage) where they were.
#include "qvlink/automation/ObjectIdentity.h"

#include "platform/com/Variant.h"
#include "qvlink/core/report/CQuivReport.h"

#include <cstdint>
#include <memory>

namespace qvlink {

class PageNotes {
public:
    PageNotes() = default;
    PageNotes(std::shared_ptr<CQuivReport> report, std::uint32_t page)
        : report_(std::move(report)), page_(page)
    {
    }

    // The note as a new VT_BSTR in `note` (empty when the page has none), status 0. The
    // server answers a page without a note with an empty one, so a note that did not come
    // (the page could not be made current, the request was refused or got no answer) is
    // raised as `who`'s error, `note` unchanged: it is no "no note".
    com::HRESULT Get(const ObjectIdentity& who, com::VARIANT* note, std::int32_t* istat);
    // A store whose request got no answer raises (StoreAnswer.h); a refusal is the status -1.
    com::HRESULT Save(const ObjectIdentity& who, com::BSTR text, std::int32_t* istat);
    com::HRESULT Delete(const ObjectIdentity& who, std::int32_t* istat);

private:
    // Runs `request` with the object's page current on the connection, unless that page
    // cannot be made current, and then makes current again the page that was.
    // False when the page could not be made current and `request` did not run.
    template <class Request> bool OnOwnPage(Request&& request);
    template <class Store>
    com::HRESULT Stored(const ObjectIdentity& who, std::int32_t* istat, Store&& store);

    std::shared_ptr<CQuivReport> report_;
    std::uint32_t page_ = 0;
};

} // namespace qvlink
