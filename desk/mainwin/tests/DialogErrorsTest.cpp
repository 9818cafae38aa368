// An error a form's handler lets out while the form is on screen: shown once, in a box
// over the form, and stopped where Qt called the handler, so that it never unwinds
// through the toolkit or a dialog's event loop; the form goes on. Every form's Help
// button is pressed while help fails.
#include "desk/common/tests/DeskTest.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "platform/ui/Help.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace desk::test {
namespace {

struct HelpFault : std::runtime_error {
    HelpFault() : std::runtime_error("Help could not be shown") {}
};

class FailingHelp : public ui::HelpService {
public:
    void show(const ui::HelpRequest&) override { throw HelpFault(); }
};

class DialogErrorsTest : public DeskTest {};

// The form's Help button, or null.
QAbstractButton* helpButton(QWidget& form)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (button->objectName() == QLatin1String("btnHelp") ||
            QString(button->text()).remove(u'&') == QLatin1String("Help"))
            return button;
    return nullptr;
}

TEST_F(DialogErrorsTest, AnErrorOfAFormsHandlerIsShownOnceOverItAndTheFormGoesOn)
{
    const ui::ScopedService<ui::HelpService> help(std::make_shared<FailingHelp>());
    int pressed = 0;
    for (const FormMaker& maker : everyForm()) {
        const std::unique_ptr<QWidget> form = maker.make();
        QAbstractButton* button = helpButton(*form);
        if (!button) continue;
        SCOPED_TRACE(maker.name);
        form->show();
        QCoreApplication::processEvents();
        ++pressed;
        expectErrorShown([button] { button->click(); }, QStringLiteral("Help could not be shown"));
        EXPECT_TRUE(form->isVisible()) << "the form goes on";
        form->close();
    }
    EXPECT_GE(pressed, 30) << "the forms with a Help button";
}

} // namespace
} // namespace desk::test
