// The compose dialog as a keyboard user meets it: each access key belongs to one control, so
// that Alt+S sends rather than moving to the subject.
#include "platform/mail/ComposeDialog.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace mail {
namespace {

TEST(ComposeDialog, EachAccessKeyIsItsOwnAndAltSSends)
{
    ComposeDialog dialog;
    Message draft;
    draft.subject = QStringLiteral("Quivra Report");
    dialog.load(draft, false, QString());
    dialog.findChild<QLineEdit*>(QStringLiteral("edtTo"))->setText(QStringLiteral("a@example.org"));

    std::map<QKeySequence, QStringList> owners;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (const QKeySequence key = QKeySequence::mnemonic(label->text()); !key.isEmpty())
            owners[key] << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (const QKeySequence key = QKeySequence::mnemonic(button->text()); !key.isEmpty())
            owners[key] << button->text();
    ASSERT_FALSE(owners.empty());
    for (const auto& [key, texts] : owners)
        EXPECT_EQ(texts.size(), 1) << key.toString().toStdString() << ": "
                                   << texts.join(QStringLiteral(", ")).toStdString();

    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Through the window, as a key typed reaches it, so that access keys are looked up.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_S, Qt::AltModifier);
    // A button's access key presses it as a click the user sees, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace mail
