/*
 * Wraps Qt actions as named menu items and carries each choice to the item's handler. Menus owns
 * the items in one flat list, while the tree under a title consists of plain pointers into that
 * list. A triggered action reaches click(), which hands onClick to the owner's dispatch if one is
 * set and runs it directly otherwise. Pop-up menus go through PopupMenuService, and the default
 * service blocks in QMenu::exec until the menu closes.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/ControlError.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

namespace ui {

namespace {

constexpr QLatin1String kSeparator("-");

class QtPopupMenus final : public PopupMenuService {
public:
    void popup(QMenu& menu, const QPoint& globalPosition) override { menu.exec(globalPosition); }
};

} // namespace

template <> ServiceSlot<PopupMenuService>& Service<PopupMenuService>::slot()
{
    static ServiceSlot<PopupMenuService> instance(
        []() -> std::shared_ptr<PopupMenuService> { return std::make_shared<QtPopupMenus>(); });
    return instance;
}

MenuItem::MenuItem(Menus& owner, QString name, QAction* action, QMenu* menu)
    : owner_(owner), name_(std::move(name)), action_(action), menu_(menu)
{
    action_->setObjectName(name_);
    if (menu_) menu_->setObjectName(name_);
}

void MenuItem::connectAction()
{
    // The action is also the connection's context object, so the connection ends with the action.
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // Check marks are the program's to set: a click leaves them as they were.
        if (action_->isCheckable()) action_->setChecked(checked_);
        click();
    });
}

QString MenuItem::caption() const
{
    return action_->isSeparator() ? QString(kSeparator) : action_->text();
}

void MenuItem::setCaption(const QString& caption)
{
    // A separator keeps no text: styles draw a separator's text as a section title.
    action_->setSeparator(caption == kSeparator);
    action_->setText(caption == kSeparator ? QString() : caption);
}

void MenuItem::setChecked(bool checked)
{
    // Kept apart from the action's own state, because Qt toggles a checkable action before it
    // emits triggered; connectAction puts this value back.
    checked_ = checked;
    // Only a checked item is checkable, so an unchecked one shows no empty box.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

bool MenuItem::enabled() const
{
    return action_->isEnabled();
}

void MenuItem::setEnabled(bool enabled)
{
    action_->setEnabled(enabled);
}

bool MenuItem::visible() const
{
    return action_->isVisible();
}

void MenuItem::setVisible(bool visible)
{
    action_->setVisible(visible);
}

bool MenuItem::isSeparator() const
{
    return action_->isSeparator();
}

void MenuItem::setShortcut(const QKeySequence& shortcut)
{
    action_->setShortcut(shortcut);
}

void MenuItem::setKeyShown(const QKeySequence& key)
{
    // A menu shows its actions' shortcuts; one that holds only for the menu's own widget
    // acts only while that menu is open, where it runs the same command.
    action_->setShortcut(key);
    action_->setShortcutContext(Qt::WidgetShortcut);
}

MenuItem& MenuItem::add(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    // The first child turns a plain item into a submenu. An action made by addAction has its menu
    // as parent, so the submenu gets that menu as its parent widget.
    if (!menu_) {
        menu_ = new QMenu(action_->text(), qobject_cast<QWidget*>(action_->parent()));
        menu_->setObjectName(name_);
        action_->setMenu(menu_);
    }
    QAction* action = menu_->addAction(caption);
    auto& item =
        owner_.keep(std::unique_ptr<MenuItem>(new MenuItem(owner_, name, action, nullptr)));
    // Needed although addAction already took the caption: this turns "-" into a separator.
    item.setCaption(caption);
    item.setShortcut(shortcut);
    item.connectAction();
    children_.push_back(&item);
    return item;
}

void MenuItem::click()
{
    if (!onClick) return;
    if (owner_.dispatch)
        owner_.dispatch(onClick);
    else
        onClick();
}

Menus::Menus(QMenuBar* bar) : bar_(bar) {}

Menus::~Menus() = default;

MenuItem& Menus::keep(std::unique_ptr<MenuItem> item)
{
    // Names are unique across all menus of the form, not just under one parent, and case does not
    // count: "Open" and "OPEN" clash.
    if (find(item->name())) raiseControlError(kKeyNotUnique);
    // Held by pointer, so the references handed out and the children_ links stay valid when the
    // vector grows.
    items_.push_back(std::move(item));
    return *items_.back();
}

MenuItem& Menus::addTopLevel(const QString& name, const QString& caption)
{
    QMenu* menu = bar_->addMenu(caption);
    // The item wraps the menu's own action, so its enabled and visible states act on the title in
    // the bar.
    return keep(std::unique_ptr<MenuItem>(new MenuItem(*this, name, menu->menuAction(), menu)));
}

MenuItem* Menus::find(const QString& name) const
{
    for (const auto& item : items_)
        if (item->name().compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

MenuItem& Menus::item(const QString& name) const
{
    MenuItem* found = find(name);
    if (!found) raiseControlError(kElementNotFound);
    return *found;
}

void PopupMenu(MenuItem& menu)
{
    PopupMenu(menu, QCursor::pos());
}

void PopupMenu(MenuItem& menu, const QPoint& globalPosition)
{
    if (menu.menu()) PopupMenuService::current()->popup(*menu.menu(), globalPosition);
}

} // namespace ui
