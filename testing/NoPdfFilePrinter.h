#pragma once
// For its lifetime the PDF-file printer is not offered: on a system without printers the
// program's printer is then on no device, where printing cannot work at all.
#include "platform/ui/Printer.h"

namespace qvtest {

class NoPdfFilePrinter {
public:
    NoPdfFilePrinter() { ui::offerPdfFilePrinter(false); }
    ~NoPdfFilePrinter() { ui::offerPdfFilePrinter(true); }
    NoPdfFilePrinter(const NoPdfFilePrinter&) = delete;
    NoPdfFilePrinter& operator=(const NoPdfFilePrinter&) = delete;
};

} // namespace qvtest
