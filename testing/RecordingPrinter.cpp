#include "testing/RecordingPrinter.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Printer.h"

namespace qvtest {

RecordingPrinter::RecordingPrinter(const gdi::RecordingOptions& options)
    : dc_(gdi::createRecordingDC(options)), context_(gdi::recordingContext(dc_))
{
    ui::currentPrinter().drawOn(dc_);
}

RecordingPrinter::~RecordingPrinter()
{
    ui::currentPrinter().drawOn(0);
    gdi::DeleteDC(dc_);
}

} // namespace qvtest
