#pragma once
// A form's menus as the toolkit keeps them: items by name (the objectName of their
// QAction), captions with "&" access keys ("-" is a separator), check marks that only
// the program sets, enabled and visible states and shortcuts. A top-level menu that is
// not visible stays off the menu bar and serves as a pop-up menu. PopupMenu shows a
// menu at the pointer through a replaceable service, so tests choose the item instead
// of a user; the chosen item's Click has run when PopupMenu returns.
#include "platform/ui/Service.h"

#include <QKeySequence>
#include <QPoint>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ui {

class Menus;

class MenuItem {
public:
    const QString& name() const { return name_; }
    QString caption() const;
    void setCaption(const QString& caption);
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    bool isSeparator() const;
    void setShortcut(const QKeySequence& shortcut);
    // Shows the key beside the caption without making it a shortcut: for a key the window
    // handles itself where it is pressed (the viewer's Page Up), which a shortcut would take
    // from every other control of the window.
    void setKeyShown(const QKeySequence& key);

    // A child item at the end of this menu; "-" makes a separator.
    MenuItem& add(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    const std::vector<MenuItem*>& items() const { return children_; }
    // The menu of the item's children, created with the first child.
    QMenu* menu() const { return menu_; }
    QAction* action() const { return action_; }

    // The item's Click handler, run when a user or PopupMenu chooses the item.
    std::function<void()> onClick;
    void click();

private:
    friend class Menus;
    MenuItem(Menus& owner, QString name, QAction* action, QMenu* menu);
    void connectAction();

    Menus& owner_;
    QString name_;
    QAction* action_;
    QMenu* menu_;
    bool checked_ = false;
    std::vector<MenuItem*> children_;
};

class Menus {
public:
    // The menus of a form, on its menu bar (which the form owns).
    explicit Menus(QMenuBar* bar);
    ~Menus();
    Menus(const Menus&) = delete;
    Menus& operator=(const Menus&) = delete;

    MenuItem& addTopLevel(const QString& name, const QString& caption);
    // kElementNotFound for an unknown name (names compare without regard to case).
    MenuItem& item(const QString& name) const;
    MenuItem* find(const QString& name) const;
    QMenuBar* bar() const { return bar_; }

    // Runs the Click of every item chosen or clicked. A form that runs its commands in one
    // place sets it; without it an item's Click runs as it is.
    std::function<void(const std::function<void()>& click)> dispatch;

private:
    friend class MenuItem;
    MenuItem& keep(std::unique_ptr<MenuItem> item);

    QMenuBar* bar_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

// Shows a menu until an item is chosen or the menu is dismissed; the chosen item's
// action is triggered (so its Click runs) before it returns.
class PopupMenuService : public Service<PopupMenuService> {
public:
    virtual void popup(QMenu& menu, const QPoint& globalPosition) = 0;
};
template <> ServiceSlot<PopupMenuService>& Service<PopupMenuService>::slot();

// Pops the item's menu up at the pointer (or at a point of the screen) and runs the
// chosen item's Click before returning. An item without children shows nothing.
void PopupMenu(MenuItem& menu);
void PopupMenu(MenuItem& menu, const QPoint& globalPosition);

} // namespace ui
