#include "testing/ScriptedPopupMenus.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace qvtest {

ScriptedPopupMenus::~ScriptedPopupMenus()
{
    if (!choices_.empty())
        ADD_FAILURE() << choices_.size() << " scripted pop-up menu choice(s) never used";
}

ScriptedPopupMenus& ScriptedPopupMenus::choose(const QString& itemName)
{
    choices_.emplace_back(itemName);
    return *this;
}

ScriptedPopupMenus& ScriptedPopupMenus::dismiss()
{
    choices_.emplace_back(std::nullopt);
    return *this;
}

void ScriptedPopupMenus::popup(QMenu& menu, const QPoint&)
{
    Shown shown{menu.objectName(), {}};
    for (QAction* action : menu.actions())
        if (action->isVisible() && !action->isSeparator())
            shown.items.push_back({action->objectName(), action->isEnabled()});
    shown_.push_back(shown);

    if (choices_.empty()) {
        ADD_FAILURE() << "unexpected pop-up menu \"" << menu.objectName().toStdString() << "\"";
        return;
    }
    const std::optional<QString> choice = choices_.front();
    choices_.pop_front();
    if (!choice) return;
    for (QAction* action : menu.actions()) {
        if (action->objectName().compare(*choice, Qt::CaseInsensitive) != 0) continue;
        if (!action->isVisible() || !action->isEnabled()) {
            ADD_FAILURE() << "pop-up menu item \"" << choice->toStdString() << "\" is not offered";
            return;
        }
        action->trigger();
        return;
    }
    ADD_FAILURE() << "pop-up menu \"" << menu.objectName().toStdString() << "\" has no item \""
                  << choice->toStdString() << "\"";
}

} // namespace qvtest
