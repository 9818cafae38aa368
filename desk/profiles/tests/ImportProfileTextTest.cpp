// An import profile's file mask through the real QvLink and the stand-in server over the
// demo catalogue: a mask the code page cannot carry ("?" in its place would be a wildcard,
// and the profile would match other files) is refused with the character named and nothing
// stored; mended, it is stored as typed. The mask box holds what the record does.
#include "desk/common/BoxWidth.h"
#include "desk/common/DropDownCombo.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/profiles/frmImportProfile.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class ImportProfileTextTest : public DeskTest {
protected:
    std::optional<std::string> storedMask(const char* name)
    {
        std::optional<std::string> mask;
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (const auto& p : s.catalogue.importProfiles)
                if (p.name == name) mask = p.fileName;
        });
        return mask;
    }

    DemoServer demo_;
};

TEST_F(ImportProfileTextTest, AMaskTheCodePageLacksIsRefusedBeforeItBecomesAWildcard)
{
    const auto admin = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    ASSERT_TRUE(admin);
    frmImportProfile dialog;
    dialog.logic().setServer(admin);
    dialog.logic().setImportProfile(QStringLiteral("PAYIMP"));
    ASSERT_TRUE(dialog.Load());
    ASSERT_NO_FATAL_FAILURE(showAndActivate(dialog));
    ASSERT_TRUE(dialog.cbFileName().lineEdit());
    EXPECT_EQ(boxLimit(*dialog.cbFileName().lineEdit()), 254);
    dialog.cbFileName().setEditText(QStringLiteral("\u0417\u0410\u0420\u041F\u041B*.TXT"));
    boxes_->answer(ui::vbOK);
    dialog.btnOK().click();
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text,
              QStringLiteral("File name: The server cannot store the character \"\u0417\" "
                             "(U+0417). "
                             "Please remove or replace it."));
    EXPECT_EQ(QApplication::focusWidget(), &dialog.cbFileName());
    EXPECT_EQ(dialog.cbFileName().lineEdit()->selectedText(), QStringLiteral("\u0417"));
    EXPECT_TRUE(dialog.isVisible()) << "still open";
    EXPECT_EQ(storedMask("PAYIMP"), "PAY*.TXT");

    dialog.cbFileName().setEditText(QStringLiteral("L\u00D6HNE*.TXT"));
    dialog.btnOK().click();
    EXPECT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(storedMask("PAYIMP"), "L\xD6HNE*.TXT");
}

} // namespace
} // namespace desk::test
