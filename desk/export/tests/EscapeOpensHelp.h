#pragma once
// Esc in an export dialog presses Help, never Cancel: the one check of it the dialogs' tests
// share.
#include "platform/ui/Help.h"
#include "testing/RecordingServices.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace desk::test {

// Presses Esc in `control` of the shown `dialog`: help opens at `context` and the dialog stays.
inline void expectEscapeOpensHelp(const QDialog& dialog, QWidget& control, std::int32_t context)
{
    const auto help = std::make_shared<qvtest::RecordingHelp>();
    const ui::ScopedService<ui::HelpService> helpService(help);
    QTest::keyClick(&control, Qt::Key_Escape);
    ASSERT_EQ(help->requests().size(), 1u);
    EXPECT_EQ(help->requests()[0].context, context);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace desk::test
