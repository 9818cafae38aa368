/*
 * Puts a recording device context among the installed printers for one test and takes it out
 * again. The constructor creates the context, finds an unused name and remembers the current
 * printer setup before it selects the new device; the destructor undoes this in reverse.
 */
#include "testing/RecordingPrinter.h"

#include "platform/gdi/DeviceContext.h"

namespace qvtest {

namespace {

bool installed(const QString& name)
{
    for (const ui::PrinterInfo& info : ui::installedPrinters())
        if (info.deviceName == name) return true;
    return false;
}

// With "Recording Printer" taken it tries "Recording Printer 2", then 3, until one is free.
QString freeName(const QString& name)
{
    QString free = name;
    for (int n = 2; installed(free); ++n)
        free = name + QLatin1Char(' ') + QString::number(n);
    return free;
}

} // namespace

RecordingPrinter::RecordingPrinter(const gdi::RecordingOptions& options, const QString& name,
                                   Selected selected)
    : dc_(gdi::createRecordingDC(options)), context_(gdi::recordingContext(dc_)),
      name_(freeName(name)), before_(ui::currentPrinter().setup())
{
    ui::addPrintDevice({name_, QStringLiteral("Recording device"), QStringLiteral("test")}, dc_);
    if (selected == Selected::Yes) (void)ui::currentPrinter().selectDevice(name_);
}

RecordingPrinter::~RecordingPrinter()
{
    ui::Printer& printer = ui::currentPrinter();
    // Asked before the removal, while the device is still installed. A test that has moved to
    // another printer keeps it.
    const bool current = printer.deviceName() == name_;
    ui::removePrintDevice(name_);
    if (current) printer.restore(before_);
    gdi::DeleteDC(dc_);
}

} // namespace qvtest
