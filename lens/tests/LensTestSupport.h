/*
 * Builds a lens control, a fake report version and an event sink, and joins them so that a test
 * drives the control and reads what happened from one log. The constructor registers a handler for
 * each event and then connects the sink to the control, so calls on the fake and events from the
 * control stand in the log in the order they happened. A test sets up the version's pages first,
 * then calls open(), then moves to a page. The handlers capture this, so the object must stay
 * where it was constructed.
 */
#pragma once
// A control as a host holds it, with an event sink that writes each event into the same
// log the fake QvLink objects write their calls to.
#include "lens/CQvLensCtrl.h"
#include "lens/tests/FakeQvLink.h"

#include "platform/com/DispatchDriver.h"
#include "platform/ui/EventSink.h"
#include "platform/win/CodePage.h"

#include <memory>
#include <string>

namespace lens::test {

inline std::u16string linesOf(int count, const std::u16string& prefix = u"LINE ")
{
    std::u16string text;
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        text += prefix + std::u16string(n.begin(), n.end()) + u"\r\n";
    }
    return text;
}

struct HostedLens {
    HostedLens()
        : log(std::make_shared<fake::Log>()), control(com::makeObject<CQvLensCtrl>()),
          version(com::makeObject<fake::FakeVersion>(log)), sink(ui::EventSink::create())
    {
        sink->on<>(kPageChanging, [this] { log->push_back("PageChanging"); });
        sink->on<std::int32_t>(kPageChanged, [this](std::int32_t page) {
            // Logged before the hook runs, so whatever the hook makes the control do is logged
            // after this event. The hook is looked up at each event, so a test may set or change
            // it after construction.
            log->push_back("PageChanged " + std::to_string(page));
            if (onPageChanged) onPageChanged(page);
        });
        sink->on<std::int32_t, std::int32_t>(kRightClick, [this](std::int32_t x, std::int32_t y) {
            log->push_back("RightClick " + std::to_string(x) + "," + std::to_string(y));
        });
        sink->on<>(kDblClick, [this] { log->push_back("DblClick"); });
        sink->on<std::int32_t, std::int32_t>(kCursorMoved,
                                             [this](std::int32_t row, std::int32_t column) {
                                                 // Kept out of the log, so cursor moves don't disturb
                                                 // a test that compares log entries.
                                                 cursor = {row, column};
                                             });
        sink->on<>(kStartedPrinting, [this] { log->push_back("StartedPrinting"); });
        sink->on<std::int32_t>(kPrintingPage, [this](std::int32_t page) {
            log->push_back("PrintingPage " + std::to_string(page));
            if (onPrintingPage) onPrintingPage(page);
        });
        sink->on<>(kFinishedPrinting, [this] { log->push_back("FinishedPrinting"); });
        sink->on<>(kStartedExport, [this] { log->push_back("StartedExport"); });
        sink->on<>(kFinishedExport, [this] { log->push_back("FinishedExport"); });
        sink->on<std::int32_t>(kHeaderChanged, [this](std::int32_t rows) {
            log->push_back("HeaderChanged " + std::to_string(rows));
        });
        sink->on<std::int32_t>(kFooterChanged, [this](std::int32_t rows) {
            log->push_back("FooterChanged " + std::to_string(rows));
        });
        sink->on<std::int32_t, com::BSTR, com::BSTR>(
            kSelectField, [this](std::int32_t kind, com::BSTR name, com::BSTR parent) {
                // A null string is written as empty, yet the space before it stays: kind 1, name
                // AMOUNT and no parent give "SelectField 1 AMOUNT ".
                const auto text = [](com::BSTR b) {
                    return b ? win::utf16ToUtf8(std::u16string_view(b, com::SysStringLen(b)))
                             : std::string();
                };
                log->push_back("SelectField " + std::to_string(kind) + " " + text(name) + " " +
                               text(parent));
            });
        com::DWORD cookie = 0;
        control->Advise(sink.get(), &cookie);
        window()->resize(640, 480);
    }

    LensWindow* window() const { return control->Window(); }
    com::DispatchDriver driver() const { return com::DispatchDriver(control.get()); }

    // The version handed over and the report opened, as the report window does it.
    void open()
    {
        control->put_ReportVersion(version.get());
        com::VARIANT_BOOL opened = com::VARIANT_FALSE;
        control->OpenReport(&opened);
    }
    // Opens the index and shows its first page: 0, or the first status that is not.
    std::int32_t showFirstIndexPage(std::int32_t index)
    {
        // Starts at a value that is not 0, so a call that leaves it unset isn't taken for success.
        std::int32_t status = -1;
        control->OpenIndex(index, &status);
        if (status == 0) control->FirstPage(&status);
        return status;
    }

    std::int32_t pageNumber() const
    {
        std::int32_t number = -1;
        control->get_PageNumber(&number);
        return number;
    }

    // Declared before version, which is initialised from it: members are constructed in the order
    // of declaration.
    std::shared_ptr<fake::Log> log;
    com::ComPtr<CQvLensCtrl> control;
    com::ComPtr<fake::FakeVersion> version;
    com::ComPtr<ui::EventSink> sink;
    std::function<void(std::int32_t)> onPageChanged;
    std::function<void(std::int32_t)> onPrintingPage;
    // The last CursorMoved: row and column.
    std::pair<std::int32_t, std::int32_t> cursor{0, 0};
};

} // namespace lens::test
