/*
 * Builds a whole BMP in memory as a byte string. The little-endian writers lay down the 54-byte
 * header, then the pixel rows are appended from the bottom of the picture up, in colours taken
 * from a hash of the form name.
 */
#include "testserver/BmpGenerator.h"

#include <cstdint>

namespace testserver {

namespace {

void le16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void le32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string makeOverlayBmp(const std::string& formName, int width, int height)
{
    // A negative BMP height would mean top-down rows and a zero size no picture, so both are
    // raised to at least 1.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : formName)
        hash = (hash ^ c) * 16777619u;
    // Green-bar paper: pale green bands, a shade apart from one form to the next.
    const unsigned char tint[3] = {static_cast<unsigned char>(210 + hash % 20),
                                   static_cast<unsigned char>(238 + (hash >> 8) % 12),
                                   static_cast<unsigned char>(210 + (hash >> 16) % 20)};

    // BMP rows take a multiple of four bytes: width 5 gives 15, plus 3 is 18, and clearing the low
    // two bits leaves 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::string bmp = "BM";
    le32(bmp, 54 + pixelBytes);
    le32(bmp, 0);
    le32(bmp, 54);
    le32(bmp, 40);
    le32(bmp, static_cast<std::uint32_t>(width));
    le32(bmp, static_cast<std::uint32_t>(height));
    le16(bmp, 1);
    le16(bmp, 24);
    le32(bmp, 0);
    le32(bmp, pixelBytes);
    le32(bmp, 3780); // 96 dots per inch
    le32(bmp, 3780);
    le32(bmp, 0);
    le32(bmp, 0);

    for (int y = height - 1; y >= 0; --y) { // bottom-up rows
        std::string row;
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            // Rows 0 to 11 are white, 12 to 23 tinted, and so on.
            const bool band = (y / 12) % 2 == 1;
            for (int c = 0; c < 3; ++c)
                row += static_cast<char>(frame ? 0 : band ? tint[c] : 255);
        }
        row.resize(rowBytes, '\0');
        bmp += row;
    }
    return bmp;
}

} // namespace testserver
