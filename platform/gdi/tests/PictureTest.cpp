// Pictures: formats decided by content, the allocation limit, HIMETRIC sizes at the
// screen DPI and rendering upright at the natural size.
#include "platform/gdi/tests/Canvas.h"

#include "platform/gdi/Dpi.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Picture.h"
#include "testing/HexBytes.h"
#include "testing/TempDir.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace gdi::test {
namespace {

// 40 x 20 pixels: the top half red, the bottom half blue.
QImage twoBands()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

std::unique_ptr<Picture> fromBytes(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return Picture::read(buffer);
}

class PictureAtDpi : public ::testing::TestWithParam<int> {};

TEST_P(PictureAtDpi, IsDrawnUprightAtItsNaturalSize)
{
    ScopedDpi dpi(GetParam());
    qvtest::TempDir dir;
    // The name says bitmap; the content is PNG, and the content decides.
    const std::string path = dir.write("overlay.bmp", encoded(twoBands(), "PNG").toStdString());
    const auto picture = Picture::load(QString::fromStdString(path));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->widthHimetric(), MulDiv(40, 2540, GetParam()));
    EXPECT_EQ(picture->heightHimetric(), MulDiv(20, 2540, GetParam()));

    Canvas canvas(60, 30);
    const int lpx = GetDeviceCaps(canvas.dc(), LOGPIXELSX);
    const int width = MulDiv(picture->widthHimetric(), lpx, 2540);
    const int height =
        MulDiv(picture->heightHimetric(), GetDeviceCaps(canvas.dc(), LOGPIXELSY), 2540);
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 20);
    ASSERT_TRUE(picture->render(canvas.dc(), 5, 0, width, height, 0, picture->heightHimetric(),
                                picture->widthHimetric(), -picture->heightHimetric()));
    const QImage image = canvas.image();
    EXPECT_EQ(image.copy(5, 0, 40, 20), twoBands().convertToFormat(image.format()));
    EXPECT_TRUE(isWhite(image, 4, 5));
    EXPECT_TRUE(isWhite(image, 45, 5));
    EXPECT_TRUE(isWhite(image, 10, 20));

    // Taken the other way up, the source comes out mirrored top to bottom.
    canvas.clear();
    picture->render(canvas.dc(), 5, 0, width, height, 0, 0, picture->widthHimetric(),
                    picture->heightHimetric());
    EXPECT_EQ(canvas.image().pixel(10, 2), qRgb(0, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Dpi, PictureAtDpi, ::testing::Values(96, 120));

TEST(Picture, LoadsTheAcceptedFormatsAndNothingElse)
{
    const QImage image = twoBands();
    for (const char* format : {"BMP", "PNG", "JPEG", "ICO"}) {
        const auto picture = fromBytes(encoded(image, format));
        ASSERT_TRUE(picture) << format;
        EXPECT_EQ(picture->image().size(), QSize(40, 20)) << format;
    }
    // A one-pixel GIF (the GIF reader of Qt cannot write one).
    const std::string gif = qvtest::fromHex(
        "47 49 46 38 39 61 01 00 01 00 80 00 00 ff 00 00 00 00 00 21 f9 04 00 00 00 00 00"
        "2c 00 00 00 00 01 00 01 00 00 02 02 44 01 00 3b");
    const auto gifPicture = fromBytes(QByteArray::fromStdString(gif));
    ASSERT_TRUE(gifPicture);
    EXPECT_EQ(gifPicture->image().pixel(0, 0), qRgb(255, 0, 0));

    EXPECT_FALSE(fromBytes(encoded(image, "PPM"))) << "a format the platform's loader never read";
    EXPECT_FALSE(fromBytes(QByteArray("not a picture at all")));
    EXPECT_FALSE(fromBytes(QByteArray()));
    EXPECT_FALSE(Picture::load(QStringLiteral("/nonexistent/overlay.png")));
}

TEST(Picture, AHeaderAskingForGigabytesIsRefused)
{
    // A valid PNG whose header claims 100000 x 100000 RGBA pixels.
    const std::string png = qvtest::fromHex(
        "89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 01 86 a0 00 01 86 a0 08 06 00 00"
        "00 a8 52 0b c8 00 00 00 0b 49 44 41 54 78 9c 63 60 40 05 00 00 10 00 01 39 bd 8f 65"
        "00 00 00 00 49 45 4e 44 ae 42 60 82");
    EXPECT_FALSE(fromBytes(QByteArray::fromStdString(png)));
}

} // namespace
} // namespace gdi::test
