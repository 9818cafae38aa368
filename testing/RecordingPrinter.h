#pragma once
// The program's printer (ui::currentPrinter()) drawing on a recording context while the
// object lives: each page an image, every document call and text output logged (see
// platform/gdi/RecordingDC.h). The device comes back when it goes.
#include "platform/gdi/RecordingDC.h"

#include <memory>

namespace qvtest {

class RecordingPrinter {
public:
    explicit RecordingPrinter(const gdi::RecordingOptions& options = {});
    ~RecordingPrinter();
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    gdi::RecordingContext& context() const { return *context_; }

private:
    gdi::HDC dc_;
    std::shared_ptr<gdi::RecordingContext> context_;
};

} // namespace qvtest
