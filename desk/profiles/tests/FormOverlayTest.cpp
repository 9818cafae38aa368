// Form Overlay over the kit's in-memory profile with pictures written for the test: what
// loading shows with and without a picture, Reset, the number boxes as typed, the file box
// applied when it is left and by Enter, Browse, and what OK writes.
#include "desk/common/BoxWidth.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/profiles/frmFormOverlay.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desk::test {
namespace {

using Box = frmFormOverlayLogic::Box;

class FormOverlayTest : public DeskTest {
protected:
    QString picture(const char* name, int width, int height)
    {
        const QString path =
            QString::fromStdString(dir_.path()) + QLatin1Char('/') + QString::fromLatin1(name);
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::gray);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::unique_ptr<frmFormOverlay> dialog()
    {
        auto d = std::make_unique<frmFormOverlay>();
        d->logic().setReportProfile(profileHandle(profile_));
        EXPECT_TRUE(d->Load());
        return d;
    }
    static QStringList boxTexts(const frmFormOverlay& d)
    {
        QStringList texts;
        for (const Box b : {Box::X, Box::Y, Box::Width, Box::Height})
            texts << d.edtOverlay(b).text();
        return texts;
    }

    qvtest::TempDir dir_;
    com::ComPtr<FakeProfile> profile_ = com::makeObject<FakeProfile>(u"PAYROLL");
};

// A file or box that cannot be read is never shown as none, and a file the profile does not
// take is reported, the dialog left unconfirmed.
TEST_F(FormOverlayTest, AnOverlayNotReadOrNotStoredIsReportedAndNeverConfirmed)
{
    profile_->texts["FormOverlay"] = u"C:\\FORMS\\PAY.BMP";
    for (const char* property :
         {"FormOverlay", "OverlayX", "OverlayY", "OverlayWidth", "OverlayHeight"}) {
        SCOPED_TRACE(property);
        profile_->unreadable = property;
        frmFormOverlayLogic logic;
        logic.setReportProfile(profileHandle(profile_));
        const DialogLoad load = logic.Load();
        EXPECT_FALSE(load.shown);
        ASSERT_TRUE(load.box);
        EXPECT_TRUE(
            load.box->text.startsWith(QStringLiteral("The form overlay could not be read.")));
    }
    profile_->unreadable.clear();
    profile_->unwritable = "FormOverlay";
    frmFormOverlayLogic logic;
    logic.setReportProfile(profileHandle(profile_));
    ASSERT_TRUE(logic.Load().shown);
    const auto refused = logic.OK();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(
        refused->message.text.startsWith(QStringLiteral("The form overlay could not be stored.")));
    EXPECT_FALSE(logic.Ok());
    EXPECT_FALSE(logic.changed());
}

TEST_F(FormOverlayTest, WithoutAPictureTheBoxIsZeroAndDisabledAndOkWritesTheName)
{
    profile_->numbers["OverlayWidth"] = 500;
    const auto d = dialog();
    EXPECT_EQ(boxTexts(*d), (QStringList{"0", "0", "0", "0"}));
    EXPECT_FALSE(d->edtOverlay(Box::X).isEnabled());
    EXPECT_FALSE(d->btnReset().isEnabled());
    d->btnOK().click();
    EXPECT_TRUE(d->logic().Ok());
    EXPECT_EQ(profile_->writes, std::vector<std::string>{"FormOverlay="});
    // A name whose picture does not load is written all the same.
    profile_->writes.clear();
    profile_->texts["FormOverlay"] = u"/no/such/form.bmp";
    const auto missing = dialog();
    EXPECT_FALSE(missing->logic().hasPicture());
    missing->btnOK().click();
    EXPECT_EQ(profile_->writes, std::vector<std::string>{"FormOverlay=/no/such/form.bmp"});
}

TEST_F(FormOverlayTest, AStoredBoxIsShownAndResetTakesThePicturesOwnSize)
{
    profile_->texts["FormOverlay"] = picture("form.png", 120, 80).toStdU16String();
    profile_->numbers["OverlayX"] = 5;
    profile_->numbers["OverlayY"] = -2;
    profile_->numbers["OverlayWidth"] = 100;
    profile_->numbers["OverlayHeight"] = 90;
    const auto d = dialog();
    EXPECT_EQ(boxTexts(*d), (QStringList{"5", "-2", "100", "90"}));
    EXPECT_TRUE(d->btnReset().isEnabled());
    d->btnReset().click();
    EXPECT_EQ(boxTexts(*d), (QStringList{"0", "0", "120", "80"}));
    EXPECT_FALSE(d->btnReset().isEnabled());
    // Typed back: each change is read as it is typed.
    d->edtOverlay(Box::Width).setText(QStringLiteral("12"));
    EXPECT_TRUE(d->btnReset().isEnabled());
    d->edtOverlay(Box::Width).setText(QStringLiteral("120"));
    EXPECT_FALSE(d->btnReset().isEnabled());
    d->edtOverlay(Box::X).setText(QStringLiteral("-5"));
    d->edtOverlay(Box::Height).setText(QStringLiteral("2147483648"));
    // A number beyond the 32 bits the profile keeps is no value of the box: OK refuses it,
    // saying why and naming the field's range, and writes nothing; at the limit it is taken.
    profile_->writes.clear();
    boxes_->answer(ui::vbOK);
    d->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("\"2147483648\" is larger than any number taken (2147483647). Height "
                             "must be a whole number from -2147483648 to 2147483647."));
    EXPECT_TRUE(profile_->writes.empty());
    EXPECT_EQ(d->result(), 0);
    d->edtOverlay(Box::Height).setText(QStringLiteral("2147483647"));
    const OverlayBox& box = d->logic().box();
    EXPECT_EQ(std::tuple(box.x, box.y, box.width, box.height), std::tuple(-5, 0, 120, 2147483647));
    // OK writes only the name; the box goes back to the caller.
    d->btnOK().click();
    EXPECT_EQ(profile_->writes.size(), 1u);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

// What is typed into a number box is read whole: OK refuses a text that is no whole number,
// saying why, and writes nothing; the box keeps its number until one is typed whole.
TEST_F(FormOverlayTest, ATypedBoxIsReadWholeOrRefusedSayingWhy)
{
    profile_->texts["FormOverlay"] = picture("form.png", 120, 80).toStdU16String();
    profile_->numbers["OverlayX"] = 7;
    const QString asked =
        QStringLiteral("Left Offset must be a whole number from -2147483648 to 2147483647.");
    const struct {
        const char* typed;
        const char* why; // before the range; null: taken
        std::int32_t taken = 0;
    } cases[] = {{"2.5", "\"2.5\" is not a whole number. "},
                 {"1 2", "\"1 2\" is not a number. "},
                 {"3-1", "\"3-1\" is not a number. "},
                 {"12abc", "\"12abc\" is not a number. "},
                 {"1.2.3", "\"1.2.3\" is not a number. "},
                 {"", "No number was typed. "},
                 {"2147483648", "\"2147483648\" is larger than any number taken (2147483647). "},
                 {"0", nullptr, 0},
                 {"-1", nullptr, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto d = dialog();
        profile_->writes.clear();
        d->edtOverlay(Box::X).setText(QString::fromLatin1(c.typed));
        if (c.why) boxes_->answer(ui::vbOK);
        const std::size_t before = boxes_->boxes().size();
        d->btnOK().click();
        if (!c.why) {
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_EQ(d->logic().box().x, c.taken);
            continue;
        }
        ASSERT_EQ(boxes_->boxes().size(), before + 1);
        EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.why) + asked);
        EXPECT_TRUE(profile_->writes.empty());
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->logic().box().x, 7) << "the number loaded, until one is typed whole";
    }
}

// A box at the limits of the 32 bits the profile keeps is shown whole and an untouched OK
// gives it back as loaded.
TEST_F(FormOverlayTest, ABoxAtItsLimitsComesBackAsLoaded)
{
    profile_->texts["FormOverlay"] = picture("form.png", 120, 80).toStdU16String();
    profile_->numbers["OverlayX"] = std::numeric_limits<std::int32_t>::min();
    profile_->numbers["OverlayY"] = std::numeric_limits<std::int32_t>::max();
    profile_->numbers["OverlayWidth"] = std::numeric_limits<std::int32_t>::max();
    profile_->numbers["OverlayHeight"] = std::numeric_limits<std::int32_t>::min();
    const auto d = dialog();
    EXPECT_EQ(boxTexts(*d),
              (QStringList{"-2147483648", "2147483647", "2147483647", "-2147483648"}));
    d->btnOK().click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const OverlayBox& box = d->logic().box();
    EXPECT_EQ(std::tuple(box.x, box.y, box.width, box.height),
              std::tuple(std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(),
                         std::numeric_limits<std::int32_t>::max(),
                         std::numeric_limits<std::int32_t>::min()));
}

// OK tells its caller whether the overlay changed, so that an OK after looking leaves the
// definition window nothing to ask at close: the file, or with a picture the box.
TEST_F(FormOverlayTest, OkTellsWhetherTheFileOrTheBoxChanged)
{
    const std::u16string form = picture("form.png", 120, 80).toStdU16String();
    const QString other = picture("other.png", 60, 40);
    struct Case {
        const char* what;
        std::u16string stored;
        std::function<void(frmFormOverlay&)> work;
        bool changed;
    };
    const Case cases[] = {
        {"no file, nothing done", u"", [](frmFormOverlay&) {}, false},
        {"a picture, nothing done", form, [](frmFormOverlay&) {}, false},
        {"a picture, its box typed over with the same number", form,
         [](frmFormOverlay& d) { d.edtOverlay(Box::X).setText(QStringLiteral("5")); }, false},
        {"a picture whose file cannot be read here", u"/no/such/form.bmp", [](frmFormOverlay&) {},
         false},
        {"a picture, its box moved", form,
         [](frmFormOverlay& d) { d.edtOverlay(Box::X).setText(QStringLiteral("6")); }, true},
        {"a picture, reset to its own size", form, [](frmFormOverlay& d) { d.btnReset().click(); },
         true},
        {"another file", form, [&](frmFormOverlay& d) { d.logic().Browsed(other); }, true},
        {"the file taken away", form,
         [](frmFormOverlay& d) { d.logic().ApplyOverlayFileName(QString()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile_->texts["FormOverlay"] = c.stored;
        profile_->numbers["OverlayX"] = 5;
        profile_->numbers["OverlayY"] = 0;
        profile_->numbers["OverlayWidth"] = 100;
        profile_->numbers["OverlayHeight"] = 90;
        const auto d = dialog();
        c.work(*d);
        EXPECT_FALSE(d->logic().changed()) << "before OK";
        d->btnOK().click();
        EXPECT_TRUE(d->logic().Ok());
        EXPECT_EQ(d->logic().changed(), c.changed);
    }
}

TEST_F(FormOverlayTest, TheFileBoxIsAppliedWhenLeftAndEnterThereKeepsTheDialogOpen)
{
    const QString small = picture("small.png", 60, 40);
    const auto d = dialog();
    d->show();
    d->activateWindow();
    d->edtFormOverlay().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->fileBoxFocused(); }));
    d->edtFormOverlay().setText(small);
    QTest::keyClick(&d->edtFormOverlay(), Qt::Key_Return);
    EXPECT_FALSE(d->logic().Ok());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(boxTexts(*d), (QStringList{"0", "0", "60", "40"}));
    EXPECT_TRUE(d->edtOverlay(Box::X).isEnabled());
    // Smaller than the preview: shown at its own size in the corner.
    EXPECT_EQ(d->imgPicture().size(), QSize(60, 40));
    d->edtOverlay(Box::X).setText(QStringLiteral("7"));
    QTest::keyClick(&d->edtFormOverlay(), Qt::Key_Return);
    EXPECT_EQ(d->edtOverlay(Box::X).text(), "7");
    // OK by mouse: the focus leaves the file box first.
    QTest::mouseClick(&d->btnOK(), Qt::LeftButton);
    EXPECT_TRUE(d->logic().Ok());
    EXPECT_EQ(profile_->texts["FormOverlay"], small.toStdU16String());
}

TEST_F(FormOverlayTest, BrowseLoadsTheChosenFileAndCancelChangesNothing)
{
    const QString tall = picture("tall.png", 300, 600);
    profile_->texts["FormOverlay"] = tall.toStdU16String();
    profile_->numbers["OverlayX"] = 9;
    const auto d = dialog();
    commonDialogs_->cancel(ui::CommonDialogKind::Open);
    d->btnBrowse_Click();
    EXPECT_EQ(d->edtOverlay(Box::X).text(), "9");
    commonDialogs_->chooseFile(ui::CommonDialogKind::Open, tall);
    d->btnBrowse_Click();
    ASSERT_EQ(commonDialogs_->shown().size(), 2u);
    EXPECT_EQ(commonDialogs_->shown()[1].data.DefaultExt, "Bmp");
    EXPECT_EQ(commonDialogs_->shown()[1].data.Flags, 4096);
    EXPECT_EQ(commonDialogs_->shown()[1].data.FileName, tall);
    // The same file resets the box; taller than the preview, it is scaled to its height.
    EXPECT_EQ(boxTexts(*d), (QStringList{"0", "0", "300", "600"}));
    const QSize preview = d->imgPicture().size();
    EXPECT_EQ(preview.height(), 2 * preview.width());
    EXPECT_LT(preview.height(), 600);
}

// A picture name another program made a pipe of (or renamed one over) shows no picture, at
// once: the window never waits for a writer the pipe may never get. A picture there again
// afterwards shows as usual.
TEST_F(FormOverlayTest, APictureNameThatHoldsAPipeShowsNoPictureWithoutWaiting)
{
    const QString pipe = QString::fromStdString(dir_.path()) + QStringLiteral("/FORM.BMP");
    ASSERT_EQ(::mkfifo(pipe.toStdString().c_str(), 0600), 0);
    frmFormOverlayLogic logic;
    for (const auto& apply : std::initializer_list<void (*)(frmFormOverlayLogic&, const QString&)>{
             [](frmFormOverlayLogic&l, const QString&path) { l.ApplyOverlayFileName(path); },
             [](frmFormOverlayLogic&l, const QString&path) { l.Browsed(path); }}) {
        auto applying = std::async(std::launch::async, [&] { apply(logic, pipe); });
        // Generous, for a loaded machine: a pipe refused takes no time at all.
        const bool came = applying.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        // A writer lets a read still waiting on the pipe go on, so the test ends either way.
        if (!came) ::close(::open(pipe.toStdString().c_str(), O_WRONLY | O_NONBLOCK));
        applying.get();
        EXPECT_TRUE(came) << "the picture's read waited for a writer";
        EXPECT_FALSE(logic.hasPicture());
    }
    ASSERT_EQ(::unlink(pipe.toStdString().c_str()), 0);
    const QString form = picture("FORM.BMP", 40, 20);
    logic.Browsed(form);
    EXPECT_TRUE(logic.hasPicture());
}

TEST_F(FormOverlayTest, AnOverlayNameTheCodePageLacksIsRefusedAndNothingWritten)
{
    profile_->texts["FormOverlay"] = u"/forms/\u0411\u043B\u0430\u043D\u043A.bmp";
    const auto d = dialog();
    EXPECT_EQ(boxLimit(d->edtFormOverlay()), 260);
    boxes_->answer(ui::vbOK);
    d->btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_TRUE(boxes_->boxes()[0].text.contains(QStringLiteral("\"\u0411\" (U+0411)")));
    EXPECT_FALSE(d->logic().Ok());
    EXPECT_TRUE(profile_->writes.empty());
    // Typed into the file box and applied there, as a user mends it.
    ASSERT_NO_FATAL_FAILURE(showAndActivate(*d));
    d->edtFormOverlay().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->fileBoxFocused(); }));
    d->edtFormOverlay().setText(QStringLiteral("/forms/blank.bmp"));
    QTest::keyClick(&d->edtFormOverlay(), Qt::Key_Return);
    QTest::mouseClick(&d->btnOK(), Qt::LeftButton);
    EXPECT_TRUE(d->logic().Ok());
    EXPECT_EQ(profile_->writes, std::vector<std::string>{"FormOverlay=/forms/blank.bmp"});
}

// A browsed file whose path is longer than the profile's overlay field is shown whole and
// refused at OK, naming the field, rather than stored cut into another path; a shorter one
// browsed then is stored.
TEST_F(FormOverlayTest, ABrowsedPathLongerThanTheFieldIsRefusedNotCut)
{
    const QString folder =
        QString::fromStdString(dir_.path()) + QLatin1Char('/') + QString(200, u'f');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString longPath =
        folder + QLatin1Char('/') + QString(100, u'n') + QStringLiteral(".png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(longPath));
    ASSERT_GT(longPath.size(), 260);
    const auto d = dialog();
    ASSERT_NO_FATAL_FAILURE(showAndActivate(*d));
    commonDialogs_->chooseFile(ui::CommonDialogKind::Open, longPath);
    d->btnBrowse_Click();
    EXPECT_EQ(d->edtFormOverlay().text(), longPath);
    boxes_->answer(ui::vbOK);
    QTest::mouseClick(&d->btnOK(), Qt::LeftButton);
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("Form Overlay holds at most 260 characters."));
    EXPECT_FALSE(d->logic().Ok());
    EXPECT_TRUE(profile_->writes.empty());
    EXPECT_EQ(d->edtFormOverlay().text(), longPath);

    const QString small = picture("small.png", 30, 10);
    commonDialogs_->chooseFile(ui::CommonDialogKind::Open, small);
    d->btnBrowse_Click();
    QTest::mouseClick(&d->btnOK(), Qt::LeftButton);
    EXPECT_TRUE(d->logic().Ok());
    EXPECT_EQ(profile_->texts["FormOverlay"], small.toStdU16String());
}

TEST_F(FormOverlayTest, WithoutAProfileTheDialogSaysSoAndCloses)
{
    frmFormOverlay d;
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(d.Load());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "ReportProfile is required");
    EXPECT_EQ(boxes_->boxes()[0].style, ui::vbOKOnly | ui::vbCritical);
}

} // namespace
} // namespace desk::test
