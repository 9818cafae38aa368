#pragma once
// Print documents on printer, PDF and recording contexts. The calls answer as the
// platform's do: a positive number on success, SP_ERROR (with the last error set) on
// failure. A page must be started before anything is drawn on it.
#include "platform/gdi/Types.h"

#include <string>

namespace gdi {

constexpr int SP_ERROR = -1;

struct DOCINFO {
    std::string docName; // ANSI
    std::string output;  // ANSI path of a file to print into; empty prints to the device
};

int StartDoc(HDC dc, const DOCINFO& info);
int StartPage(HDC dc);
int EndPage(HDC dc);
// The end of the document is where a printer takes it and a file is put in place: a caller
// that ignored a failed end would call a document that never came printed.
[[nodiscard]] int EndDoc(HDC dc);
int AbortDoc(HDC dc);

} // namespace gdi
