#pragma once
// The document state shared by printer and recording contexts: StartDoc, StartPage,
// EndPage, EndDoc and AbortDoc in the order the platform allows them, with the surface
// work left to the kind of context.
#include "platform/gdi/DeviceContext.h"

namespace gdi {

class PagedContext : public DeviceContext {
public:
    using DeviceContext::DeviceContext;
    ~PagedContext() override;

    int startDoc(const std::string& docName, const std::string& output) final;
    int startPage() final;
    int endPage() final;
    int endDoc() final;
    int abortDoc() final;

    bool inDocument() const { return inDocument_; }
    bool pageOpen() const { return pageOpen_; }
    int pagesStarted() const { return pagesStarted_; }

protected:
    // Each returns false after setting the last error when the surface fails.
    virtual bool openDocument(const std::string& docName, const std::string& output) = 0;
    virtual bool openPage(bool firstPage) = 0;
    virtual void closePage() {}
    // `anyPage` is false for a document that never started a page.
    virtual bool closeDocument(bool anyPage) = 0;
    virtual void discardDocument() = 0;
    // Call from the destructor of the derived class: a document left open is aborted.
    void abandonDocument();

private:
    void reset();
    bool inDocument_ = false;
    bool pageOpen_ = false;
    int pagesStarted_ = 0;
};

} // namespace gdi
