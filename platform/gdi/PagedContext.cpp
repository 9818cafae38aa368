/*
 * Enforces the order of the document calls on a paged device context: no page opens outside a
 * document, and pages do not nest. The free functions look up the handle and forward to the
 * context, whose methods check the state flags before handing the surface work to the virtual
 * hooks. startDoc() and startPage() change the flags only after their hook succeeds, so a failed
 * start leaves the state as it was. A call out of order sets the last error and returns SP_ERROR.
 */
#include "platform/gdi/PagedContext.h"

#include "platform/gdi/Document.h"
#include "platform/win/Errors.h"
#include "platform/win/LastError.h"

#include <atomic>

namespace gdi {

namespace {

int refuse(DWORD error)
{
    win::SetLastError(error);
    return SP_ERROR;
}

std::atomic<int> g_nextJob{1};

} // namespace

PagedContext::~PagedContext() = default;

void PagedContext::reset()
{
    inDocument_ = false;
    pageOpen_ = false;
    pagesStarted_ = 0;
}

int PagedContext::startDoc(const std::string& docName, const std::string& output)
{
    if (inDocument_) return refuse(win::ERROR_INVALID_PARAMETER);
    if (!openDocument(docName, output)) return SP_ERROR;
    inDocument_ = true;
    const int job = g_nextJob.fetch_add(1);
    // The counter wraps to negative values after INT_MAX; 1 is returned then, since callers take
    // only a positive number for success.
    return job > 0 ? job : 1;
}

int PagedContext::startPage()
{
    if (!inDocument_ || pageOpen_) return refuse(win::ERROR_INVALID_PARAMETER);
    // A first page that fails leaves the count at 0, so a retry is again announced as the first.
    if (!openPage(pagesStarted_ == 0)) return SP_ERROR;
    pageOpen_ = true;
    ++pagesStarted_;
    return 1;
}

int PagedContext::endPage()
{
    if (!pageOpen_) return refuse(win::ERROR_INVALID_PARAMETER);
    closePage();
    pageOpen_ = false;
    return 1;
}

int PagedContext::endDoc()
{
    if (!inDocument_) return refuse(win::ERROR_INVALID_PARAMETER);
    const bool written = closeDocument(pagesStarted_ > 0);
    // Runs even when the close failed, so the context can start another document; the page count
    // had to be read before this.
    reset();
    return written ? 1 : SP_ERROR;
}

int PagedContext::abortDoc()
{
    if (!inDocument_) return refuse(win::ERROR_INVALID_PARAMETER);
    discardDocument();
    reset();
    return 1;
}

void PagedContext::abandonDocument()
{
    if (inDocument_) discardDocument();
    reset();
}

namespace {
template <class Call> int withContext(HDC dc, Call call)
{
    const auto context = deviceContext(dc);
    if (!context) return refuse(win::ERROR_INVALID_HANDLE);
    return call(*context);
}
} // namespace

int StartDoc(HDC dc, const DOCINFO& info)
{
    return withContext(dc, [&](DeviceContext& c) { return c.startDoc(info.docName, info.output); });
}
int StartPage(HDC dc)
{
    return withContext(dc, [](DeviceContext& c) { return c.startPage(); });
}
int EndPage(HDC dc)
{
    return withContext(dc, [](DeviceContext& c) { return c.endPage(); });
}
int EndDoc(HDC dc)
{
    return withContext(dc, [](DeviceContext& c) { return c.endDoc(); });
}
int AbortDoc(HDC dc)
{
    return withContext(dc, [](DeviceContext& c) { return c.abortDoc(); });
}

} // namespace gdi
