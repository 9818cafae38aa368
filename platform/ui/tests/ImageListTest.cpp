// Every picture key of the program's image lists has a real picture.
#include "platform/ui/ImageList.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/tests/ControlErrorOf.h"
#include "testing/QtPrinters.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace ui {
namespace {

// The keys of the main window's tree and list pictures.
const char* const kTreeKeys[] = {"Network",
                                 "Server",
                                 "AutoLogon",
                                 "AllReports",
                                 "Group",
                                 "Profile",
                                 "Version",
                                 "MasterIndexes",
                                 "MasterIndex",
                                 "ReportProfiles",
                                 "ReportProfile",
                                 "ImportProfiles",
                                 "ImportProfile",
                                 "Users",
                                 "User",
                                 "Dadmin",
                                 "Admin",
                                 "Security Groups",
                                 "Data Access Groups",
                                 "Data Access Group",
                                 "User Access Groups",
                                 "User Access Group"};

// The other keys of the main window's toolbar and of the report window's toolbars.
const char* const kToolbarKeys[] = {"New",
                                    "Open",
                                    "Print",
                                    "Up1lvl",
                                    "Properties",
                                    "SortA",
                                    "SortD",
                                    "Refresh",
                                    "Help",
                                    "Font",
                                    "FitToPage",
                                    "Annotation",
                                    "RunExport",
                                    "Find",
                                    "FindNext",
                                    "FindPrev",
                                    "First",
                                    "Previous",
                                    "Next",
                                    "Last",
                                    "Index Filters",
                                    "PDF Document",
                                    "Email",
                                    "Clear",
                                    "Apply",
                                    "Text",
                                    "NewExportTemplate",
                                    "EditExportTemplate",
                                    "SaveExportTemplate",
                                    "Reset",
                                    "EditExportField",
                                    "NewExportField",
                                    "NewExportTestField"};

// Walks both key tables and names the key in each message, so one run lists every picture that is
// missing.
TEST(ImageListTest, EveryKeyOfTheProgramHasAPicture)
{
    std::vector<const char*> keys(std::begin(kTreeKeys), std::end(kTreeKeys));
    keys.insert(keys.end(), std::begin(kToolbarKeys), std::end(kToolbarKeys));
    for (const char* key : keys) {
        const QIcon picture = stockPicture(QString::fromLatin1(key));
        // An icon without a picture gives a null pixmap, which the first check catches; the loop
        // below catches one that has a size but nothing drawn on it.
        const QPixmap pixmap = picture.pixmap(16, 16);
        EXPECT_FALSE(pixmap.isNull()) << key;
        // A picture, not a blank square: some pixel is not transparent.
        const QImage image = pixmap.toImage();
        // Both loops stop at the first pixel that shows.
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << key;
    }
}

// How far two pictures of one size are apart: the mean difference of their channels, 0
// to 255.
double distance(const QImage& a, const QImage& b)
{
    // Both pictures must have the same size and at least one pixel: b is read at a's coordinates,
    // and the sum is divided by the number of pixels.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    // Four channels for each pixel. Two pictures of 16 x 16 that differ by 80 in alpha alone give
    // 256 * 80 / (4 * 256) = 20.
    return sum / (4.0 * a.width() * a.height());
}

// Takes each picture once at scale 1 and once at scale 2, brings the larger down to 16 x 16 and
// compares the two. A different drawing at one scale shows as a large distance.
TEST(ImageListTest, TheTreesPicturesAreTheSameDesignsAtEveryScale)
{
    for (const char* key : kTreeKeys) {
        const QIcon picture = stockPicture(QString::fromLatin1(key));
        // The ratio is given outright, so the image has 16 x 16 pixels whatever screen the test
        // runs on.
        const QImage single =
            picture.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        // Painted as a view paints it on a screen of scale 2.
        QImage doubled(32, 32, QImage::Format_ARGB32_Premultiplied);
        // With this ratio the 32 x 32 pixels count as 16 x 16 units, so the rectangle painted
        // below fills the whole image and the icon sees a screen of scale 2.
        doubled.setDevicePixelRatio(2);
        // A new QImage holds undefined pixels; without this they would show through wherever the
        // icon is transparent.
        doubled.fill(Qt::transparent);
        {
            // Lives in a block of its own, because painting must have ended before the image is
            // read.
            QPainter painter(&doubled);
            picture.paint(&painter, QRect(0, 0, 16, 16));
        }
        // Back to a plain image of 32 x 32 pixels before it is reduced.
        doubled.setDevicePixelRatio(1);
        const QImage reduced =
            doubled.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        // Smoothed edges never match exactly, so the limit leaves room for them. A mean of 20 out
        // of 255 or more fails.
        EXPECT_LT(distance(single, reduced), 20.0) << key;
    }
}

TEST(ImageListTest, PicturesAreFoundByKeyWithoutRegardToCaseAndKeysAreUnique)
{
    // Built from two stock keys, each of which is also the key of its picture in the list.
    ImageList list = ImageList::stock({"Network", "Server"});
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(list.picture("SERVER").isNull());
    // The key differs from the one present in case only and comes with another picture; the key
    // alone decides, and the call raises an error.
    EXPECT_EQ(test::errorOf([&] { list.add("network", stockPicture("Group")); }), kKeyNotUnique)
        << "duplicate key taken";
    EXPECT_EQ(test::errorOf([&] { list.picture("Nothing"); }), kElementNotFound)
        << "unknown key answered";
    // An unknown stock key fails when the list is built, not later when the picture is asked for.
    EXPECT_THROW(ImageList::stock({"NoSuchKey"}), ControlError);
}

} // namespace
} // namespace ui
