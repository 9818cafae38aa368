// Retrieval limits: what each stored value opens with, what OK writes or deletes, the
// values refused under "Limit to:", and the server default's own caption and options.
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmReportSetRetrievalLimit.h"
#include "platform/ui/Settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

// The two sections differ only in their tail: a profile's limit lies under Reports and its own
// name, the server default directly under the server as AllReports. The server and report names
// given to loaded() must spell out the same path, or stored() looks in another section and answers
// "(none)".
const QString kProfileSection = QStringLiteral("ALPHA\\Reports\\PAYROLL");
const QString kDefaultSection = QStringLiteral("ALPHA\\AllReports");
const QString kKey = QStringLiteral("RetrievalLimit");

// The tests assume that no limit is stored when they start: the first one expects an empty store
// to open on the default option, and the last one expects the profile's section still to be empty
// at its end.
class RetrievalLimitTest : public DeskTest {
protected:
    // The dialog is loaded but not executed, so the tests click its buttons directly and read
    // result(). Load picks up the stored limit, so a value has to be saved before this call to be
    // seen.
    std::unique_ptr<frmReportSetRetrievalLimit> loaded(const QString& report)
    {
        auto dialog = std::make_unique<frmReportSetRetrievalLimit>();
        dialog->Load(QStringLiteral("ALPHA"), report);
        return dialog;
    }
    // The fallback text tells a deleted key from one stored with an empty value.
    static QString stored(const QString& section)
    {
        return ui::GetSetting(section, kKey, QStringLiteral("(none)"));
    }
};

TEST_F(RetrievalLimitTest, EachStoredValueOpensWithItsOption)
{
    {
        // Each dialog is built after the setting it is to show, because a dialog already loaded
        // would still hold the earlier choice.
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Version Retrieval Limit"));
        EXPECT_TRUE(dialog->rbDefault().isChecked());
        // isHidden() is asked rather than isVisible(): the dialog is not shown here, so
        // isVisible() would be false even for a button the dialog offers.
        EXPECT_FALSE(dialog->rbDefault().isHidden());
        EXPECT_FALSE(dialog->edtVersionLimit().isEnabled());
        EXPECT_TRUE(dialog->edtVersionLimit().text().isEmpty());
    }
    ASSERT_TRUE(ui::SaveSetting(kProfileSection, kKey, QStringLiteral("All")));
    {
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        EXPECT_TRUE(dialog->rbAll().isChecked());
        EXPECT_FALSE(dialog->edtVersionLimit().isEnabled());
    }
    ASSERT_TRUE(ui::SaveSetting(kProfileSection, kKey, QStringLiteral("120")));
    const auto dialog = loaded(QStringLiteral("PAYROLL"));
    EXPECT_TRUE(dialog->rbLimit().isChecked());
    EXPECT_TRUE(dialog->edtVersionLimit().isEnabled());
    EXPECT_EQ(dialog->edtVersionLimit().text(), QStringLiteral("120"));
    // Away and back: the box starts again from 50.
    dialog->rbAll().click();
    // Leaving the limit option throws the loaded 120 away, so coming back cannot restore it.
    EXPECT_TRUE(dialog->edtVersionLimit().text().isEmpty());
    dialog->rbLimit().click();
    EXPECT_EQ(dialog->edtVersionLimit().text(), QStringLiteral("50"));
    // The proposed number is selected whole, so the first digit typed replaces it instead of being
    // added to it.
    EXPECT_EQ(dialog->edtVersionLimit().selectedText(), QStringLiteral("50"));
}

// A stored limit is shown whole, also where its text is longer than the box takes typed (an
// earlier version kept the text as typed): an untouched OK keeps it as stored.
TEST_F(RetrievalLimitTest, AStoredLimitLongerThanTheBoxIsShownWholeAndKept)
{
    // The first two texts are eleven characters long and would read as the numbers 50 and 120.
    // Expecting the padding back shows that the text is not rewritten from its number. The third
    // is the largest limit the dialog takes.
    const std::pair<const char*, const char*> cases[] = {{"00000000050", "00000000050"},
                                                         {"  000000120", "  000000120"},
                                                         {"2147483647", "2147483647"}};
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(ui::SaveSetting(kProfileSection, kKey, QString::fromLatin1(text)));
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        EXPECT_EQ(dialog->edtVersionLimit().text(), QString::fromLatin1(text));
        // OK is clicked without touching the box. Typed text is treated differently: " 007 " is
        // stored as "7" in a later test.
        dialog->btnOK().click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(stored(kProfileSection), QString::fromLatin1(kept));
    }
}

TEST_F(RetrievalLimitTest, OkWritesTheChoiceAndUseDefaultDeletesTheKey)
{
    // A value is stored first so that the deletion has something to remove. The blocks then build
    // on each other: 120 becomes no key, then 50, then All, and the Cancel at the end is checked
    // against that All.
    ASSERT_TRUE(ui::SaveSetting(kProfileSection, kKey, QStringLiteral("120")));
    {
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        dialog->rbDefault().click();
        dialog->btnOK().click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(stored(kProfileSection), QStringLiteral("(none)"));
    }
    {
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        // The block before deleted the key, so this dialog opens on the default option. Choosing
        // the limit fills in 50, and OK stores that proposal as it stands.
        dialog->rbLimit().click();
        dialog->btnOK().click();
        EXPECT_EQ(stored(kProfileSection), QStringLiteral("50"));
    }
    {
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        dialog->rbAll().click();
        dialog->btnOK().click();
        EXPECT_EQ(stored(kProfileSection), QStringLiteral("All"));
    }
    // Cancel writes nothing.
    const auto dialog = loaded(QStringLiteral("PAYROLL"));
    dialog->rbDefault().click();
    dialog->btnCancel().click();
    EXPECT_EQ(stored(kProfileSection), QStringLiteral("All"));
    EXPECT_TRUE(boxes_->boxes().empty());
}

// A limit is read whole or refused, saying why: never read up to an odd character nor
// rounded. One that counts no version is refused too; any other is stored as the number read.
TEST_F(RetrievalLimitTest, ALimitIsReadWholeOrRefusedSayingWhy)
{
    // Each refusal ends with this sentence, and the reason goes in front of it. For "0" and "00"
    // the reason is empty, so the sentence stands alone.
    const QString asked = QStringLiteral("Please enter a number greater than zero.");
    // A null reason marks text that is accepted, and only then is `stored` compared: " 007 " has
    // no reason and must be stored as "7".
    const struct {
        const char* typed;
        const char* why;
        const char* stored = nullptr;
    } cases[] = {
        {"0", ""},
        {"00", ""},
        {".", "\".\" is not a number. "},
        {"", "No number was typed. "},
        {"0.5", "\"0.5\" is not a whole number. "},
        {"2.5", "\"2.5\" is not a whole number. "},
        {"10.5", "\"10.5\" is not a whole number. "},
        {"1 2", "\"1 2\" is not a number. "},
        {"3-1", "\"3-1\" is not a number. "},
        {"12abc", "\"12abc\" is not a number. "},
        {"1.2.3", "\"1.2.3\" is not a number. "},
        {"-1", "\"-1\" is a negative number. "},
        {"2147483648", "\"2147483648\" is larger than any number taken (2147483647). "},
        {" 007 ", nullptr, "7"},
        {"2147483647", nullptr, "2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // All is stored anew for each case, so a refused text must leave All behind and an
        // accepted one must replace it, whatever the case before wrote.
        ASSERT_TRUE(ui::SaveSetting(kProfileSection, kKey, QStringLiteral("All")));
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        dialog->rbLimit().click();
        // setText sends no key events, so the text reaches the check made on OK without passing
        // any handling of single keys.
        dialog->edtVersionLimit().setText(QString::fromLatin1(c.typed));
        const auto before = boxes_->boxes().size();
        // The answer has to be waiting before the click, because the box is raised inside it. It
        // is given only where a refusal is expected, so none is left over for a later case.
        if (c.why) boxes_->answer(ui::vbOK);
        dialog->btnOK().click();
        if (c.why) {
            ASSERT_EQ(boxes_->boxes().size(), before + 1);
            EXPECT_EQ(boxes_->boxes().back().text, QString::fromLatin1(c.why) + asked);
            EXPECT_EQ(boxes_->boxes().back().style, ui::vbExclamation);
            EXPECT_EQ(stored(kProfileSection), QStringLiteral("All")) << "nothing written";
            // A refused OK must not end the dialog as accepted, so the user can correct the
            // number.
            EXPECT_NE(dialog->result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(boxes_->boxes().size(), before);
            EXPECT_EQ(stored(kProfileSection), QString::fromLatin1(c.stored));
        }
    }
}

// A limit stored as something the dialog would not take from the keyboard goes back as stored
// when nobody touched it.
TEST_F(RetrievalLimitTest, AnUntouchedStoredLimitGoesBackAsStored)
{
    // The previous test sees "0" and "1.2.3" refused when they are put into the box. The
    // difference here is that nothing changes the text between loading and OK.
    for (const char* kept : {"12.5", "0", "1.2.3"}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(ui::SaveSetting(kProfileSection, kKey, QString::fromLatin1(kept)));
        const auto dialog = loaded(QStringLiteral("PAYROLL"));
        const auto before = boxes_->boxes().size();
        dialog->btnOK().click();
        EXPECT_EQ(boxes_->boxes().size(), before);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(stored(kProfileSection), QString::fromLatin1(kept));
    }
}

TEST_F(RetrievalLimitTest, TheServerDefaultHasNoUseDefaultAndStartsAtFifty)
{
    // The report name AllReports is what turns the dialog into the one for the server default.
    const auto dialog = loaded(QStringLiteral("AllReports"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Default Version Retrieval Limit"));
    EXPECT_TRUE(dialog->rbDefault().isHidden());
    // With nothing stored, a profile would open on the default option. The server default has no
    // such option to fall back on, so it opens on a limit of 50.
    EXPECT_TRUE(dialog->rbLimit().isChecked());
    EXPECT_EQ(dialog->edtVersionLimit().text(), QStringLiteral("50"));
    dialog->edtVersionLimit().setText(QStringLiteral("75"));
    dialog->btnOK().click();
    EXPECT_EQ(stored(kDefaultSection), QStringLiteral("75"));
    // The default must not spill over into a profile's own section, where it would count as that
    // profile's choice.
    EXPECT_EQ(stored(kProfileSection), QStringLiteral("(none)"));
}

} // namespace
} // namespace desk::test
