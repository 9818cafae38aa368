#pragma once
// Small, valid PDF files of report text: one PDF page per report page, the lines set in
// Courier. What the server hands out for the PDF versions of its catalogue.
#include <string>
#include <vector>

namespace testserver {

// `pages` hold report page text with CR LF (or LF) line ends.
std::string makePdf(const std::vector<std::string>& pages, const std::string& title);

} // namespace testserver
