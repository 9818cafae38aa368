#pragma once
// Serving files to clients, the same on both ports: the file information reply (times,
// size and name) and a download as long-frame chunks of at most kDownloadChunkData bytes.
#include "testserver/Reply.h"
#include "testserver/ServerFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

// Chunk data that still fits the client's 512020-byte download buffer with its header.
inline constexpr std::size_t kDownloadChunkData = 512000;

// The file with that exact name, or null.
const ServerFile* findFile(const std::vector<ServerFile>& files, std::string_view name);

// The data of a file information reply after the Header: times at 8, 16 and 24, the
// 64-bit size at 32, `reportedName` at 40 (254 bytes) and `page` at 294.
std::string fileInformation(const ServerFile& file, std::string_view reportedName,
                            std::uint32_t page = 0);

// The whole download of `bytes` as the successful reply to `opcode`: a first chunk with
// the total, chunks in between and a last chunk (a single chunk flagged both for a small
// file).
Reply downloadReply(std::uint8_t opcode, std::string_view bytes,
                    std::size_t chunkData = kDownloadChunkData);

} // namespace testserver
