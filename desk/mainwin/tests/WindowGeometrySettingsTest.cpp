// Every window setting of a place or size read from the settings file, holding a huge number
// ("6e10", "-6e10", "3e38"): the window gets a place and size within the screens' range, of
// the sign the file gave, and a tree width that leaves the list room. The settings are found
// in the sources: a key of a place or size read in a source without a row fails the test.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/NamedRows.h"
#include "desk/mainwin/MainWindowSettings.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmAnnotationLogic.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Twips.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace desk::test::geometry {
namespace {

const QString kSettings = QStringLiteral("Settings");

// A place is of either sign; a size is never below one pixel, nor a tree width below none.
enum class Extent { Place, Size };

struct GeometryRow {
    Extent extent;
    // The setting read as its window reads it, in pixels; nothing when the window keeps
    // its own place or size for it.
    std::function<std::optional<int>()> pixels;
};

constexpr int kWindowWidth = 800;

const std::map<std::string, GeometryRow>& rows()
{
    const QRect frame(10, 10, 300, 200);
    static const std::map<std::string, GeometryRow> table{
        {"MainLeft", {Extent::Place, [frame] { return storedMainFrame(frame).left(); }}},
        {"MainTop", {Extent::Place, [frame] { return storedMainFrame(frame).top(); }}},
        {"MainWidth", {Extent::Size, [frame] { return storedMainFrame(frame).width(); }}},
        {"MainHeight", {Extent::Size, [frame] { return storedMainFrame(frame).height(); }}},
        {"TreeWidth",
         {Extent::Size,
          []() -> std::optional<int> {
              const std::optional<int> width = storedTreeWidth(kWindowWidth);
              // The list keeps a quarter of the window.
              if (width) {
                  EXPECT_LE(*width, kWindowWidth * 3 / 4);
              }
              return width;
          }}},
        {"ViewerWidth",
         {Extent::Size,
          [] { return std::max(1, ui::designTwipsToPixelsX(ViewerSettings::read().width)); }}},
        {"ViewerHeight",
         {Extent::Size,
          [] { return std::max(1, ui::designTwipsToPixelsY(ViewerSettings::read().height)); }}},
        {"AnnotationLeft",
         {Extent::Place,
          []() -> std::optional<int> {
              if (const auto left = NoteWindowSettings::read().left)
                  return ui::twipsToPixels(*left);
              return std::nullopt;
          }}},
        {"AnnotationTop",
         {Extent::Place,
          []() -> std::optional<int> {
              if (const auto top = NoteWindowSettings::read().top) return ui::twipsToPixels(*top);
              return std::nullopt;
          }}},
        {"AnnotationWidth",
         {Extent::Size,
          [] { return std::max(1, ui::twipsToPixels(NoteWindowSettings::read().width)); }}},
        {"AnnotationHeight",
         {Extent::Size,
          [] { return std::max(1, ui::twipsToPixels(NoteWindowSettings::read().height)); }}},
    };
    return table;
}

// The widest a window system places windows at, and then some: a setting held to the
// screens converts to no more.
int screensRange()
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->virtualGeometry());
    return 4 * std::max({desktop.width(), desktop.height(), 32767});
}

class WindowGeometrySettingsTest : public DeskTest,
                                   public ::testing::WithParamInterface<std::string> {};

TEST_P(WindowGeometrySettingsTest, AHugeNumberIsClampedToTheScreensRange)
{
    const auto row = rows().find(GetParam());
    ASSERT_NE(row, rows().end());
    const QString key = QString::fromStdString(GetParam());
    for (const char* huge : {"6e10", "-6e10", "3e38", "-3e38"}) {
        SCOPED_TRACE(huge);
        ASSERT_TRUE(ui::SaveSetting(kSettings, key, QString::fromLatin1(huge)));
        const std::optional<int> read = row->second.pixels();
        ASSERT_TRUE(read) << "a number was not read";
        const int pixels = *read;
        EXPECT_LE(std::abs(static_cast<long long>(pixels)), screensRange());
        if (row->second.extent == Extent::Size) {
            EXPECT_GE(pixels, 0);
        } else if (huge[0] == '-') {
            EXPECT_LT(pixels, 0) << "the sign flipped";
        } else {
            EXPECT_GT(pixels, 0) << "the sign flipped";
        }
    }
}

// A small negative number is a place left or above the screen's origin, of that sign, and
// no size: a size read from it is none at all, never a negative one.
TEST_P(WindowGeometrySettingsTest, ANegativeNumberIsAPlaceOfThatSignAndNoSize)
{
    const auto& row = rows().at(GetParam());
    ASSERT_TRUE(
        ui::SaveSetting(kSettings, QString::fromStdString(GetParam()), QStringLiteral("-1500")));
    const std::optional<int> read = row.pixels();
    ASSERT_TRUE(read) << "a number was not read";
    if (row.extent == Extent::Size) {
        EXPECT_GE(*read, 0);
    } else {
        EXPECT_EQ(*read, ui::twipsToPixels(-1500));
    }
}

// A text that is no finite number (letters, nothing, "nan", "inf", a number beyond any
// range) is read as no number at all: each gives what letters give, within the screens.
TEST_P(WindowGeometrySettingsTest, ATextThatIsNoNumberIsReadAsNone)
{
    const auto& row = rows().at(GetParam());
    const QString key = QString::fromStdString(GetParam());
    ASSERT_TRUE(ui::SaveSetting(kSettings, key, QStringLiteral("wide")));
    const std::optional<int> none = row.pixels();
    if (none) {
        EXPECT_LE(std::abs(static_cast<long long>(*none)), screensRange());
    }
    for (const char* text : {"", "  ", "nan", "-nan", "inf", "-inf", "1e400", "12px", "0x10"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(ui::SaveSetting(kSettings, key, QString::fromLatin1(text)));
        EXPECT_EQ(row.pixels(), none);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlaceOrSize, WindowGeometrySettingsTest,
                         ::testing::ValuesIn(namesOfRows(rows())), rowTestName);

// The keys of a place or size a source names: any literal of that shape, whatever wraps it,
// in any source, since a key is often read through a helper of another file. (No other text
// of desk/ or the viewer has that shape.)
QSet<QString> geometryKeysIn(const QString& code)
{
    static const QRegularExpression key(QStringLiteral("\"([A-Za-z]+(?:Left|Top|Width|Height))\""));
    QSet<QString> found;
    for (const auto& match : key.globalMatch(code))
        found << match.captured(1);
    return found;
}

// The scan sees a key however a source spells it: as a plain literal handed to a helper
// that reads it (as the print settings' keys are), in a header, or read through a helper of
// another file.
TEST(WindowGeometrySettings, TheScanSeesAKeyHoweverItIsSpelled)
{
    const struct {
        const char* code;
        const char* key;
    } cases[] = {
        {"int storedPlace(const char* key) { return ui::GetSetting(kSection, "
         "QString::fromLatin1(key)).toInt(); }\nint left = storedPlace(\"NoteLeft\");",
         "NoteLeft"},
        {"const QString kTop = QLatin1String(\"NoteTop\");", "NoteTop"},
        {"inline const QString kListWidth = u\"ListWidth\"_s;", "ListWidth"},
        {"const auto height = settingNumber(QStringLiteral(\"ListHeight\"), QString());",
         "ListHeight"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(geometryKeysIn(QString::fromLatin1(c.code)).contains(QLatin1String(c.key)))
            << c.code;
}

// The keys of a place or size that sources reading the settings file name.
TEST(WindowGeometrySettings, EveryPlaceOrSizeReadFromTheSettingsHasARow)
{
    QSet<QString> found;
    for (const char* folder : {"/desk", "/lens"}) {
        QDirIterator files(QStringLiteral(QVDESK_SOURCE_DIR) + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.contains(QStringLiteral("/tests/"))) continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            found.unite(geometryKeysIn(QString::fromUtf8(file.readAll())));
        }
    }
    EXPECT_TRUE(found.contains(QStringLiteral("TreeWidth"))) << "the scan sees no setting";
    QStringList missing;
    for (const QString& name : found)
        if (!rows().count(name.toStdString())) missing << name;
    missing.sort();
    EXPECT_EQ(missing, QStringList()) << "each is read from the settings and has no row";
}

} // namespace
} // namespace desk::test::geometry
