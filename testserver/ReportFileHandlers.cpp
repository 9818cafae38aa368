// Files of the report-server port: file information (111), the form overlay (106), PDF
// files of the current page or of the whole version with their password (159, 160), and
// e-mail attachments built from a page range (166, 180) and fetched by name (165).
#include "testserver/CatalogueLookup.h"
#include "testserver/CatalogueTime.h"
#include "testserver/Families.h"
#include "testserver/FileService.h"
#include "testserver/PdfGenerator.h"
#include "testserver/ReplyForm.h"
#include "testserver/ReportConnection.h"
#include "testserver/ReportContent.h"
#include "testserver/Statuses.h"

#include "qvlink/core/report/PdfPasswordField.h"
#include "qvlink/core/report/RotorScrambler.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cctype>

namespace testserver {

namespace {

using namespace reportfiles;

constexpr std::uint8_t kFileInfo = 111;
constexpr std::uint8_t kEmailFile = 166;
constexpr std::uint8_t kPdfRangeEmail = 180;

// Pages one attachment may hold.
constexpr std::size_t kMaxAttachmentPages = 2000;

// The catalogue time of a version as a file time; the start of 2024 when it has none.
win::FILETIME catalogued(const Version& v)
{
    if (const auto t = catalogueTime(v.dateOfCtlg + v.timeOfCtlg)) return *t;
    // A date without a time of day is enough here, and catalogueTime must accept it, as the result
    // is used unchecked.
    return *catalogueTime("20240101");
}

// The form name is tried as it stands first, so a file stored under the exact name wins over one
// with ".bmp" added.
const ServerFile* overlayFile(const Catalogue& c, const std::string& form)
{
    if (const ServerFile* f = findFile(c.files, form)) return f;
    return findFile(c.files, form + ".bmp");
}

struct PdfFile {
    ServerFile file;
    std::uint32_t page = 0; // the page of a page file, 0 for the whole version
};

// The PDF of the connection's current page or of its whole version.
std::optional<PdfFile> pdfFile(RequestContext& ctx, const ReportConnection& rc, bool page)
{
    // openVersion looks the profile up in the same way and returns null without it, so testing v
    // alone covers p as well.
    const Profile* p = openProfile(ctx, rc);
    const Version* v = openVersion(ctx, rc);
    // Page 0 means that no page has been read yet, which matters only to a request for the current
    // page.
    if (v == nullptr || (page && rc.currentPage == 0)) return std::nullopt;
    PdfFile pdf;
    std::vector<std::string> pages;
    char name[64];
    if (page) {
        pdf.page = rc.currentPage;
        pages.push_back(rc.pages->page(rc.currentPage));
        // Page 12 of version 3 of PAYROLL becomes "PAYROLL.0000000003.0000012.pdf"; the whole
        // version below has no page part.
        std::snprintf(name, sizeof name, "%s.%010u.%07u.pdf", p->name.c_str(), v->number,
                      rc.currentPage);
    } else {
        // The whole version's file would show what page level security withholds.
        for (std::uint32_t n = 1; n <= rc.pageCount; ++n)
            if (!admits(rc.admitted, n)) return std::nullopt;
        for (std::uint32_t n = 1; n <= rc.pageCount; ++n)
            pages.push_back(rc.pages->page(n));
        std::snprintf(name, sizeof name, "%s.%010u.pdf", p->name.c_str(), v->number);
    }
    pdf.file.name = name;
    pdf.file.bytes = makePdf(pages, p->name + " " + std::to_string(v->number));
    // The three file times are the version's catalogue time, so asking twice for the same file
    // gives the same times.
    pdf.file.created = pdf.file.accessed = pdf.file.written = catalogued(*v);
    return pdf;
}

// The scrambled password in front of the file name, keyed as the catalogue says or with a
// fresh key that does not make the markers appear inside the scrambled bytes.
std::string nameField(const VersionContent& content, const std::string& fileName)
{
    // Without a password the field is the plain file name, with no markers around anything.
    if (content.pdfPassword.empty()) return fileName;
    std::string scrambled;
    if (const auto& k = content.passwordKey) {
        qvlink::CRotorScrambler r;
        r.SetKey((*k)[0], (*k)[1], (*k)[2], (*k)[3], (*k)[4]);
        const auto* out =
            r.Encode(reinterpret_cast<const std::uint8_t*>(content.pdfPassword.data()),
                     content.pdfPassword.size());
        // The five key bytes go in front of the scrambled password, which keeps its length:
        // "OPEN-3" gives 5 + 6 = 11 bytes. Lengths are passed explicitly because a scrambled byte
        // may be zero, which would end a C string.
        scrambled.assign(reinterpret_cast<const char*>(k->data()), k->size());
        scrambled.append(reinterpret_cast<const char*>(out), content.pdfPassword.size());
    } else {
        for (int attempt = 0; attempt < 100; ++attempt) {
            scrambled = qvlink::CScrambleSession().EncodeText(content.pdfPassword);
            // A marker among the scrambled bytes would make the field ambiguous to split, so
            // another key is drawn.
            if (scrambled.find(qvlink::kPdfPasswordMarker) == std::string::npos) break;
        }
    }
    return qvlink::pdfNameFieldWithPassword(scrambled, fileName);
}

// The type at offset 255 chooses between the overlay, whose name comes from the request, and the
// two PDF kinds, whose file is worked out from the connection alone. The name stands at offset 1,
// where other requests carry the handle, so openReport is told not to look for one.
Reply fileInfo(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    auto r = ctx.request.reader();
    const std::string name = r.text(1, 254);
    const std::int32_t type = r.i32(255);
    if (type == kOverlay) {
        if (auto denied = deniedCommand(ctx, *rc, Command::Overlay)) return *denied;
        const ServerFile* f = overlayFile(ctx.server.catalogue, name);
        if (f == nullptr) return refused(ctx, reportstatus::NotFound);
        return Reply::final(kFileInfo, status::Ok, fileInformation(*f, f->name));
    }
    if (type != kPdfPage && type != kPdfVersion) return refused(ctx, status::Malformed);
    const Version* v = openVersion(ctx, *rc);
    if (v == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (!isPdfVersion(*v)) return refused(ctx, reportstatus::NotPdf);
    const auto pdf = pdfFile(ctx, *rc, type == kPdfPage);
    // An empty result means no current page or, for the whole version, at least one withheld page;
    // both get this status.
    if (!pdf) return refused(ctx, reportstatus::NoCurrentPage);
    // of() adds a default entry when the version has none, and its empty password leaves the name
    // plain. The reference is used at once, before another call can change the vector.
    const auto& content = ctx.server.catalogue.reportContent.of(rc->profile, rc->version);
    return Reply::final(kFileInfo, status::Ok,
                        fileInformation(pdf->file, nameField(content, pdf->file.name), pdf->page));
}

Reply overlay(RequestContext& ctx)
{
    const ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::Overlay)) return *denied;
    // The name is looked up exactly as in fileInfo, so a form that was found there is found here
    // too.
    const ServerFile* f = overlayFile(ctx.server.catalogue, ctx.request.reader().text(1, 254));
    if (f == nullptr) return refused(ctx, reportstatus::NotFound);
    return downloadReply(kOverlay, f->bytes);
}

// The name a PDF download carries is the client's own business: the file is the current
// page's or the version's.
Reply pdfDownload(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    const Version* v = openVersion(ctx, *rc);
    // A version that is gone and one that is no PDF get the same answer here, while fileInfo tells
    // them apart.
    if (v == nullptr || !isPdfVersion(*v)) return refused(ctx, reportstatus::NotPdf);
    // Both PDF opcodes arrive here, and the opcode itself says whether the page or the version is
    // wanted. The file is built anew on each request.
    const auto pdf = pdfFile(ctx, *rc, ctx.request.opcode == kPdfPage);
    if (!pdf) return refused(ctx, reportstatus::NoCurrentPage);
    return downloadReply(ctx.request.opcode, pdf->file.bytes);
}

// "3", "12-15", "1,4,7-9": page numbers of the version, in the order given.
std::optional<std::vector<std::uint32_t>> pageRange(const std::string& text, std::uint32_t count)
{
    std::vector<std::uint32_t> pages;
    std::size_t at = 0;
    // Reads one number with spaces around it and moves `at` past them. It fails when there are no
    // digits or the number is outside 1 to `count`; `out` is set even then, so callers must look
    // at the result first.
    auto number = [&](std::uint32_t& out) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t begin = at;
        unsigned long long v = 0;
        // Stops as soon as the value passes `count`, so a long row of digits cannot overflow. With
        // 20 pages, "12345" is read up to 123 and then refused.
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && v <= count)
            v = v * 10 + static_cast<unsigned>(text[at++] - '0');
        while (at < text.size() && text[at] == ' ')
            ++at;
        out = static_cast<std::uint32_t>(v);
        return at > begin && v >= 1 && v <= count;
    };
    while (true) {
        std::uint32_t from = 0;
        // An empty text fails here, and so does a comma at the end, since a number must follow it.
        if (!number(from)) return std::nullopt;
        std::uint32_t to = from;
        if (at < text.size() && text[at] == '-') {
            ++at;
            if (!number(to) || to < from) return std::nullopt;
        }
        // "1,4,7-9" gives 1, 4, 7, 8, 9. A page named twice is listed twice and counts twice
        // towards the limit, which is tested per page so that a huge range stops early.
        for (std::uint32_t n = from; n <= to; ++n) {
            if (pages.size() >= kMaxAttachmentPages) return std::nullopt;
            pages.push_back(n);
        }
        if (at == text.size()) return pages;
        if (text[at++] != ',') return std::nullopt;
    }
}

// Shared by both e-mail requests: parses the range, checks the pages, makes the file and keeps it
// on the connection under a new name. The reply carries only that name, with which emailDownload
// fetches the bytes.
Reply buildAttachment(RequestContext& ctx, ReportConnection& rc, bool pdf, const std::string& range)
{
    const auto pages = pageRange(range, rc.pageCount);
    if (!pages) {
        // The refusal carries the server's explanation where the file name would stand.
        qvlink::WireWriter body(254);
        body.text(0, 254, "Invalid page range: " + range);
        return Reply::final(ctx.request.opcode, reportstatus::InvalidRange, body.data());
    }
    // Pages page level security withholds are not mailed either.
    for (const std::uint32_t n : *pages)
        if (!admits(rc.admitted, n)) return refused(ctx, status::NotAuthorised);
    std::vector<std::string> texts;
    for (const std::uint32_t n : *pages)
        texts.push_back(rc.pages->page(n));
    std::string bytes;
    if (pdf) {
        bytes = makePdf(texts, rc.profile + " " + std::to_string(rc.version));
    } else {
        for (std::size_t i = 0; i < texts.size(); ++i)
            bytes += (i > 0 ? "\f" : "") + texts[i];
    }
    // Text and PDF files share the counter, so the names run MAIL1.pdf, MAIL2.txt and so on
    // without repeating while the report is open. close() resets the counter together with the
    // files. A refused range uses up no number.
    const std::string name = "MAIL" + std::to_string(++rc.emailSerial) + (pdf ? ".pdf" : ".txt");
    rc.emailFiles[name] = std::move(bytes);
    qvlink::WireWriter body(254);
    body.text(0, 254, name);
    return Reply::final(ctx.request.opcode, status::Ok, body.data());
}

Reply emailFile(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::Email)) return *denied;
    auto r = ctx.request.reader();
    const std::string kind = r.text(1, 254);
    // Only the exact text "PDF" asks for a PDF; other values give a text file.
    return buildAttachment(ctx, *rc, kind == "PDF", r.text(255, 50));
}

// Takes its range from the same offset as emailFile but does not read the kind in front of it, as
// the result is a PDF in any case.
Reply pdfRangeEmail(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::Email)) return *denied;
    return buildAttachment(ctx, *rc, true, ctx.request.reader().text(255, 50));
}

Reply emailDownload(RequestContext& ctx)
{
    ReportConnection* rc = openReport(ctx, false);
    if (rc == nullptr) return refused(ctx, reportstatus::NotOpen);
    if (auto denied = deniedCommand(ctx, *rc, Command::Email)) return *denied;
    // Looks only among this connection's own attachments, so a name built on another connection is
    // not found.
    const auto it = rc->emailFiles.find(ctx.request.reader().text(1, 254));
    if (it == rc->emailFiles.end()) return refused(ctx, reportstatus::NotFound);
    return downloadReply(kEmailDownload, it->second);
}

} // namespace

// The two PDF opcodes share one handler, which tells them apart by the request's opcode.
void addReportFileHandlers(HandlerTable& table)
{
    table.add(Port::Report, kFileInfo, &fileInfo);
    table.add(Port::Report, kOverlay, &overlay);
    table.add(Port::Report, kPdfPage, &pdfDownload);
    table.add(Port::Report, kPdfVersion, &pdfDownload);
    table.add(Port::Report, kEmailFile, &emailFile);
    table.add(Port::Report, kPdfRangeEmail, &pdfRangeEmail);
    table.add(Port::Report, kEmailDownload, &emailDownload);
}

} // namespace testserver
