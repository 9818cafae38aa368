#pragma once
// What a user does on a report window's Browse bar, for the tests that drive its index
// search: choose a mode, press a button, and see whether a button is on.
#include "desk/reportwin/frmReportView.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QString>

#include <gtest/gtest.h>

namespace desk::test {

inline void chooseIndexMode(frmReportView& w, const QString& mode)
{
    QComboBox& modes = w.cbIndexMode();
    const int entry = modes.findText(mode);
    ASSERT_NE(entry, -1) << mode.toStdString();
    modes.setCurrentIndex(entry);
    Q_EMIT modes.activated(entry);
}

inline void pressBrowse(frmReportView& w, const char* key)
{
    w.tbBrowseToolbar().button(QString::fromLatin1(key)).action()->trigger();
}

[[nodiscard]] inline bool browseEnabled(frmReportView& w, const char* key)
{
    return w.commandEnabled(QStringLiteral("Browse.") + QString::fromLatin1(key));
}

} // namespace desk::test
