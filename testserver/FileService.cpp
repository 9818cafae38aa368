#include "testserver/FileService.h"

#include "qvlink/core/wire/WireWriter.h"

#include <algorithm>

namespace testserver {

namespace {

void fileTime(qvlink::WireWriter& w, std::size_t at, const win::FILETIME& t)
{
    w.u32(at, t.dwLowDateTime);
    w.u32(at + 4, t.dwHighDateTime);
}

// One chunk's data after the Header: flags at 0 and 1; first and last chunks carry the
// total slot at 2 and their length at 10, the others their length at 6.
std::string chunk(bool first, bool last, std::size_t total, std::string_view data)
{
    const bool wide = first || last;
    qvlink::WireWriter w((wide ? 14 : 10) + data.size());
    w.u8(0, first ? 1 : 0);
    w.u8(1, last ? 1 : 0);
    if (first) w.u32(2, static_cast<std::uint32_t>(total));
    const std::size_t lengthAt = wide ? 10 : 6;
    w.u32(lengthAt, static_cast<std::uint32_t>(data.size()));
    w.bytes(lengthAt + 4, data);
    return w.take();
}

} // namespace

const ServerFile* findFile(const std::vector<ServerFile>& files, std::string_view name)
{
    const auto it = std::find_if(files.begin(), files.end(),
                                 [&](const ServerFile& f) { return f.name == name; });
    return it == files.end() ? nullptr : &*it;
}

std::string fileInformation(const ServerFile& file, std::string_view reportedName,
                            std::uint32_t page)
{
    // Offsets after the Header: the reply's offsets less 4.
    qvlink::WireWriter w(294);
    fileTime(w, 4, file.created);
    fileTime(w, 12, file.accessed);
    fileTime(w, 20, file.written);
    const std::uint64_t size = file.bytes.size();
    w.u32(28, static_cast<std::uint32_t>(size));
    w.u32(32, static_cast<std::uint32_t>(size >> 32));
    // Raw bytes: a scrambled password in front of the name may hold NULs.
    w.bytes(36, reportedName.substr(0, 253));
    w.u32(290, page);
    return w.take();
}

Reply downloadReply(std::uint8_t opcode, std::string_view bytes, std::size_t chunkData)
{
    Reply reply;
    std::size_t at = 0;
    do {
        const std::string_view data = bytes.substr(at, chunkData);
        const bool first = at == 0;
        at += data.size();
        const bool last = at >= bytes.size();
        reply.frames.push_back(
            {qvlink::FrameForm::Long,
             Reply::data(qvlink::kFinalReply, opcode, 0, chunk(first, last, bytes.size(), data)),
             {}});
    } while (at < bytes.size());
    return reply;
}

} // namespace testserver
