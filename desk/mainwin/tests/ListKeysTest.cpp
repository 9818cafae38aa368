// Every list of every form: the row the keys move to is the row the form's commands act on.
// Moved to by the keys, a row leaves the form as a mouse click on it does: the row selected
// and current, the same buttons offered. The lists are found in the forms as they are made,
// so a list added to a form is checked by being there.
#include "desk/common/tests/CutTexts.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/mainwin/tests/EveryForm.h"
#include "platform/ui/ListView.h"
#include "testing/TempDir.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace desk::test {
namespace {

const QStringList kRows = {QStringLiteral("ALPHA"), QStringLiteral("BETA"),
                           QStringLiteral("GAMMA")};

// The lists of a shown form whose rows the user chooses (not the grids of criteria, whose
// cells are edited, nor lists of check boxes that select nothing).
std::vector<QAbstractItemView*> choosingLists(QWidget& form)
{
    std::vector<QAbstractItemView*> lists;
    for (QAbstractItemView* list : form.findChildren<QAbstractItemView*>()) {
        if (!qobject_cast<QListWidget*>(list) && !qobject_cast<QTreeWidget*>(list)) continue;
        if (list->selectionMode() == QAbstractItemView::NoSelection) continue;
        if (!list->isVisibleTo(&form) || !list->isEnabled()) continue;
        lists.push_back(list);
    }
    return lists;
}

// The form's list of that name filled with the rows, as the form would show them.
QAbstractItemView* filled(QWidget& form, const QString& name)
{
    QAbstractItemView* found = nullptr;
    for (QAbstractItemView* list : choosingLists(form))
        if (list->objectName() == name) found = list;
    if (!found) return nullptr;
    if (auto* rows = dynamic_cast<ui::ListView*>(found)) {
        if (rows->columnCount() == 0) rows->addColumn(QStringLiteral("Name"), 1500);
        rows->removeAll();
        for (const QString& text : kRows)
            rows->add(QString(), text);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(found)) {
        tree->clear();
        if (tree->columnCount() == 0) tree->setColumnCount(1);
        for (const QString& text : kRows)
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    } else if (auto* plain = qobject_cast<QListWidget*>(found)) {
        plain->clear();
        plain->addItems(kRows);
    }
    found->clearSelection();
    return found;
}

// What the user sees of the choice: the rows selected, the current one, the buttons offered.
std::string stateOf(QWidget& form, QAbstractItemView& list)
{
    std::string state = "current " + std::to_string(list.currentIndex().row()) + ", selected";
    for (const QModelIndex& row : list.selectionModel()->selectedRows())
        state += " " + std::to_string(row.row());
    std::map<std::string, bool> offered;
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&form) && !button->objectName().isEmpty())
            offered[button->objectName().toStdString()] = button->isEnabled();
    for (const auto& [name, enabled] : offered)
        state += "\n" + name + (enabled ? " offered" : " not offered");
    return state;
}

class ListKeysTest : public DeskTest {};

TEST_F(ListKeysTest, TheKeysChooseTheRowInEveryListAsAClickDoes)
{
    const qvtest::TempDir setup;
    setSetting("Setup Files Path", setup.path());
    int checked = 0;
    for (const FormMaker& maker : everyForm()) {
        SCOPED_TRACE(maker.name);
        QStringList names;
        {
            const std::unique_ptr<QWidget> form = maker.make();
            showForm(*form);
            for (QAbstractItemView* list : choosingLists(*form))
                names << list->objectName();
            form->close();
        }
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            // The second row chosen by a click ...
            const std::unique_ptr<QWidget> clickedForm = maker.make();
            showForm(*clickedForm);
            QAbstractItemView* clicked = filled(*clickedForm, name);
            ASSERT_NE(clicked, nullptr);
            QTest::mouseClick(clicked->viewport(), Qt::LeftButton, {},
                              clicked->visualRect(clicked->model()->index(1, 0)).center());
            const std::string byMouse = stateOf(*clickedForm, *clicked);
            clickedForm->close();
            // ... and by the keys: Tab into the list, Home, Down.
            const std::unique_ptr<QWidget> keyedForm = maker.make();
            showForm(*keyedForm);
            QAbstractItemView* keyed = filled(*keyedForm, name);
            ASSERT_NE(keyed, nullptr);
            // Tabbed into, the list has chosen the row it draws as current.
            QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(keyed, &tabbedIn);
            EXPECT_TRUE(keyed->currentIndex().isValid() &&
                        keyed->selectionModel()->isRowSelected(keyed->currentIndex().row(),
                                                               keyed->currentIndex().parent()))
                << "the row drawn as current is not chosen";
            QTest::keyClick(keyed, Qt::Key_Home);
            QTest::keyClick(keyed, Qt::Key_Down);
            EXPECT_EQ(stateOf(*keyedForm, *keyed), byMouse);
            keyedForm->close();
            ++checked;
        }
    }
    EXPECT_GT(checked, 10) << "the forms' lists were found";
}

} // namespace
} // namespace desk::test
