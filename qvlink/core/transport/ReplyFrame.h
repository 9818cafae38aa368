#pragma once
// The frame every reply travels in: the marker 0xFFFF, the length of the reply data
// (16 bits in the short form, 32 bits in the long form), then that many bytes. Which form
// a reply uses is fixed by its request: downloads use the long form, all others the short.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvlink {

enum class FrameForm { Short, Long };

inline constexpr std::uint16_t kFrameMarker = 0xFFFF;
// The largest reply data a short frame may bring: the size of every reply buffer.
inline constexpr std::size_t kShortReplyLimit = 64101;
// The buffer of the file and script downloads.
inline constexpr std::size_t kDownloadReplyLimit = 512020;

constexpr std::size_t frameHeaderSize(FrameForm form)
{
    return form == FrameForm::Short ? 4 : 6;
}

// The announced length, or nothing when the header is not exactly one header long or its
// marker is wrong.
[[nodiscard]] std::optional<std::uint32_t> decodeFrameHeader(FrameForm form,
                                                             std::string_view header);
// A length above 0xFFFF cannot be told in the short form: the result is then empty.
std::string encodeFrameHeader(FrameForm form, std::uint32_t length);
// Header and data; empty when the data does not fit the form.
std::string encodeFrame(FrameForm form, std::string_view data);

} // namespace qvlink
