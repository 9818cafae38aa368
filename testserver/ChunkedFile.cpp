/*
 * Collects a file's chunks up to its announced size; a refused start or chunk resets everything,
 * so later chunks fail until another start succeeds.
 */
#include "testserver/ChunkedFile.h"

#include "testserver/RequestReading.h"

namespace testserver {

bool ChunkedFile::start(std::uint32_t total)
{
    *this = {};
    if (total > kMostHeld) return false;
    open_ = true;
    total_ = total;
    return true;
}

bool ChunkedFile::add(std::string_view chunk)
{
    if (!open_ || chunk.size() > kChunkLimit || bytes_.size() + chunk.size() > total_) {
        *this = {};
        return false;
    }
    bytes_.append(chunk);
    return true;
}

} // namespace testserver
