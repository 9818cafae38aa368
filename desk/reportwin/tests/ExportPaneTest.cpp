/*
 * Drives the export controls by calling the part's drop-down and click handlers directly around
 * the change of index, and reads a button's state back from the window. The window_ pointer starts
 * null, so a test must set it before the first step.
 */
#include "desk/reportwin/tests/ExportPaneTest.h"

#include "desk/common/DropDownCombo.h"
#include "platform/ui/ToolBar.h"

#include <gtest/gtest.h>

namespace desk::test {

std::shared_ptr<FakeFieldEntry> exportField(std::int32_t number, const char* name,
                                            std::int32_t line, std::int32_t column,
                                            std::int32_t width)
{
    auto f = FakeFieldEntry::made(number);
    f->name = QString::fromLatin1(name);
    f->type = QStringLiteral("C");
    f->level = QStringLiteral("1");
    f->line = line;
    f->column = column;
    f->width = width;
    return f;
}

void ExportPaneTest::pick(const QString& name)
{
    DropDownCombo& modes = window_->cbExportMode();
    // The entry is looked up only after this handler has run; findText gives -1 for a name that is
    // not listed.
    part().cbExportMode_DropDown();
    modes.setCurrentIndex(modes.findText(name));
    part().cbExportMode_Click();
}

QStringList ExportPaneTest::entries(const QComboBox& combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

bool ExportPaneTest::exportButton(const char* key) const
{
    return window_->commandEnabled(
        frmReportView::buttonName(toolbars::Export, QString::fromLatin1(key)));
}

void ExportPaneTest::selectOnPage(const char* text)
{
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(window_->QvLens1().goToPage(1), 0);
    ASSERT_TRUE(window_->QvLens1().findFirst(QString::fromLatin1(text), true, true, 0, 0));
}

} // namespace desk::test
