#pragma once
// The toolbar common control over QToolBar: buttons by key (without regard to case) and
// by 1-based index, each with a picture from the toolbar's image list, a tool tip, an
// enabled, visible and (two-state buttons) pressed state; separators; place holders, empty
// slots of a given width; and a form's own controls (a command button, a drop-down list)
// laid out as items among the buttons. ButtonClick is raised after a click has changed a
// two-state button's value.
#include <QToolBar>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace ui {

class ImageList;

enum class ButtonStyle { Default = 0, Check = 1, Separator = 3, Placeholder = 4 };

class ToolBar;

class ToolButton {
public:
    const QString& key() const { return key_; }
    int index() const { return index_; }
    ButtonStyle style() const { return style_; }
    const QString& imageKey() const { return imageKey_; }
    QString toolTip() const;
    void setToolTip(const QString& text);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;
    void setVisible(bool visible);
    // Pressed, for two-state buttons.
    bool value() const;
    void setValue(bool pressed);
    QAction* action() const { return action_; }

    // Where the button or place holder lies on the toolbar, in twips.
    double left() const;
    double top() const;
    double width() const;
    double height() const;

private:
    friend class ToolBar;
    ToolButton(ToolBar& bar, QString key, int index, ButtonStyle style)
        : bar_(bar), key_(std::move(key)), index_(index), style_(style)
    {
    }
    QRect geometry() const;

    ToolBar& bar_;
    QString key_;
    int index_;
    ButtonStyle style_;
    QString imageKey_;
    QAction* action_ = nullptr;
};

class ToolBar : public QToolBar {
public:
    explicit ToolBar(QWidget* parent = nullptr);
    ~ToolBar() override;

    // Pictures of the buttons; the list must outlive the toolbar.
    void setImageList(const ImageList* images) { images_ = images; }

    // A button with a picture (kElementNotFound when the image list lacks it) and an
    // optional caption under it. A duplicate key raises kKeyNotUnique.
    ToolButton& addButton(const QString& key, const QString& imageKey, const QString& toolTip = {},
                          ButtonStyle style = ButtonStyle::Default, const QString& caption = {});
    ToolButton& addSeparator(const QString& key = {});
    // An empty slot `width` design twips wide (Twips.h).
    ToolButton& addPlaceholder(const QString& key, double width);
    // A form's `control` as an item, `width` design twips wide (0: as wide as the control
    // is): the toolbar lays it out among its buttons and, when it has no room for it, hides
    // it and offers it in its overflow menu as an entry named `caption`, enabled with the
    // control, that does what the control does (or the list, button or line box it holds
    // beside its caption): a button's entry presses the button, a
    // list's entry opens a menu of the list's entries (`beforeEntries` run first, as the
    // list runs it before it drops down), and choosing one chooses it in the list as a
    // user's choice would; a line box's entry is the control's caption (its label, else
    // `caption`) and a box of the menu's own that edits the control's box as typed, Enter
    // there being Enter in the control's box.
    ToolButton& addControl(const QString& key, QWidget& control, const QString& caption,
                           double width = 0, std::function<void()> beforeEntries = {});

    int count() const { return static_cast<int>(buttons_.size()); }
    // kElementNotFound for an unknown key or index.
    ToolButton& button(const QString& key) const;
    ToolButton& button(int index) const;

    std::function<void(ToolButton&)> onButtonClick;

private:
    friend class ToolButton;
    ToolButton& append(const QString& key, ButtonStyle style);

    const ImageList* images_ = nullptr;
    std::vector<std::unique_ptr<ToolButton>> buttons_;
};

} // namespace ui
