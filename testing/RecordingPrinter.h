#pragma once
// A print device for tests: installed among the printers under a name (the given one, or
// it with a number when that is taken) and, unless asked otherwise, made the program's
// printer (ui::currentPrinter()) at once. Its documents are drawn on a recording context:
// each page an image, every document call and text output logged (see
// platform/gdi/RecordingDC.h). When it goes, a printer on it returns to the device it
// was on before.
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/Printer.h"

#include <QString>

#include <memory>

namespace qvtest {

class RecordingPrinter {
public:
    enum class Selected { Yes, No };

    explicit RecordingPrinter(const gdi::RecordingOptions& options = {},
                              const QString& name = QStringLiteral("Recording Printer"),
                              Selected selected = Selected::Yes);
    ~RecordingPrinter();
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    const QString& name() const { return name_; }
    gdi::RecordingContext& context() const { return *context_; }

private:
    gdi::HDC dc_;
    std::shared_ptr<gdi::RecordingContext> context_;
    QString name_;
    ui::Printer::Setup before_;
};

} // namespace qvtest
