/*
 * Writes report pages as a complete PDF held in one string, one PDF page for each report page,
 * with uncompressed text. Each page's text becomes a content stream, the objects are gathered in
 * number order, and only then is the file put together, because the cross-reference table needs
 * the byte offset of each object.
 */
#include "testserver/PdfGenerator.h"

#include <cstdio>

namespace testserver {

namespace {

// A PDF string literal: backslash, parentheses and bytes outside printable ASCII escaped.
std::string literal(const std::string& text)
{
    std::string out = "(";
    // The unsigned type keeps bytes above 127 positive, so 0xE9 becomes \351. Three octal digits
    // are always written, or a digit following in the text could be read as part of the escape.
    for (unsigned char c : text) {
        if (c == '\\' || c == '(' || c == ')') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c > 126) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + ")";
}

std::vector<std::string> splitLines(const std::string& page)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : page) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // A last line without a line feed still counts; a page ending in one gets no extra empty line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Landscape letter, 7-point Courier: 132 columns and 66 lines fit with margins.
std::string contentStream(const std::string& page)
{
    std::string s = "BT\n/F1 7 Tf\n8 TL\n24 585 Td\n";
    for (const auto& line : splitLines(page)) {
        std::size_t end = line.find_last_not_of(' ');
        // Trailing blanks are cut to save room, but a blank line still writes an empty literal,
        // since that moves the next line down.
        s += literal(end == std::string::npos ? std::string() : line.substr(0, end + 1));
        s += " '\n";
    }
    return s + "ET\n";
}

} // namespace

std::string makePdf(const std::vector<std::string>& pages, const std::string& title)
{
    // Objects: 1 catalog, 2 page tree, 3 font, 4 info, then a page and its content per
    // report page.
    std::vector<std::string> objects;
    std::string kids;
    // Page i is object 5 + 2i and its content 6 + 2i, so two pages give "5 0 R 7 0 R". The order
    // of the push_back calls below must match these numbers.
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += std::to_string(5 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                      std::to_string(pages.size()) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
    objects.push_back("<< /Title " + literal(title) + " /Producer (qv-testserver) >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 792 612] "
                          "/Resources << /Font << /F1 3 0 R >> >> /Contents " +
                          std::to_string(6 + 2 * i) + " 0 R >>");
        const std::string stream = contentStream(pages[i]);
        objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream +
                          "endstream");
    }

    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so the offset points at its number.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets) {
        char buf[24];
        // A cross-reference entry must be exactly 20 bytes, the blank before the line feed
        // included.
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
        pdf += buf;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace testserver
