#pragma once
// The tree view common control over QTreeWidget: nodes with a key (unique in the tree,
// or empty), text, picture key, tag, a flag that keeps their children sorted by text,
// and the events the toolkit raises (NodeClick, Expand, Collapse, MouseDown, DblClick,
// KeyDown through KeyEventFilter). Coordinates of events and hit tests are twips from
// the top-left corner of the tree's item area.
#include "platform/ui/MouseButtons.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ui {

class ImageList;
class TreeView;

// Where Add puts a node, as the toolkit numbers the choices. First, Last, Next and
// Previous place it among the relative's siblings, Child below the relative. Without a
// relative a node goes to the top level.
enum class Relationship { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

class TreeNode : public QTreeWidgetItem {
public:
    const QString& key() const { return key_; }
    // A key another node holds raises kKeyNotUnique; "" takes the key away.
    void setKey(const QString& key);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QString& imageKey() const { return imageKey_; }
    // kElementNotFound when the tree's image list has no such picture.
    void setImageKey(const QString& imageKey);
    QString tag;

    // Children stay ordered by text (without regard to case) while the flag is set;
    // setting it sorts them at once, clearing it leaves them where they are.
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted);
    bool expanded() const { return isExpanded(); }
    // Raises Expand or Collapse as a user's click would.
    void setExpanded(bool expanded) { QTreeWidgetItem::setExpanded(expanded); }

    TreeNode* parentNode() const { return static_cast<TreeNode*>(parent()); }
    TreeNode* firstChild() const;
    TreeNode* lastChild() const;
    TreeNode* nextSibling() const;
    TreeNode* previousSibling() const;
    int children() const { return childCount(); }
    TreeNode* child(int index) const
    {
        return static_cast<TreeNode*>(QTreeWidgetItem::child(index));
    }

private:
    friend class TreeView;
    TreeNode(TreeView& tree, QString key) : tree_(tree), key_(std::move(key)) {}
    bool operator<(const QTreeWidgetItem& other) const override;
    // The text and picture of the one column are the node's own members: a tree of many
    // nodes then takes two blocks of memory per node instead of five.
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

    TreeView& tree_;
    QString key_;
    QString text_;
    QVariant picture_;
    QString imageKey_;
    bool sorted_ = false;
};

class TreeView : public QTreeWidget {
public:
    explicit TreeView(QWidget* parent = nullptr);
    ~TreeView() override;

    // Pictures of the nodes; the list must outlive the tree.
    void setImageList(const ImageList* images) { images_ = images; }
    const ImageList* imageList() const { return images_; }

    // Adds a node. A duplicate key raises kKeyNotUnique; a Next or Previous without a
    // relative raises kInvalidPropertyValue; an unknown image key kElementNotFound.
    TreeNode* add(TreeNode* relative, Relationship relationship, const QString& key,
                  const QString& text, const QString& imageKey = {});
    TreeNode* add(const QString& relativeKey, Relationship relationship, const QString& key,
                  const QString& text, const QString& imageKey = {});
    // Nodes without keys, one for each text, as children of `parent` from place `index` on
    // (in order among them when the parent keeps its children sorted), all with one
    // picture and tag: the view takes a run of siblings in at once. An unknown image key
    // raises kElementNotFound and adds none.
    std::vector<TreeNode*> addChildren(TreeNode* parent, int index, const QStringList& texts,
                                       const QString& imageKey, const QString& tag = {});
    // Removes the node with everything below it.
    void remove(TreeNode* node);
    void removeAll();
    // The node of a key, or null.
    TreeNode* find(const QString& key) const;
    // The node of a key; kElementNotFound when there is none.
    TreeNode* node(const QString& key) const;
    int count() const { return static_cast<int>(keyed_.size()) + unkeyed_; }
    TreeNode* topNode(int index) const { return static_cast<TreeNode*>(topLevelItem(index)); }

    // Top-level nodes kept sorted by text.
    bool sorted() const { return sorted_; }
    void setSorted(bool sorted);

    TreeNode* selectedItem() const { return static_cast<TreeNode*>(currentItem()); }
    // Selects without raising NodeClick, as setting SelectedItem does.
    void setSelectedItem(TreeNode* node);

    // The node at a point of the item area, in twips; null over empty space.
    TreeNode* hitTest(double x, double y) const;

    // Mouse buttons as events report them: 1 left, 2 right, 4 middle.
    using MouseHandler = ui::MouseHandler;
    std::function<void(TreeNode*)> onNodeClick;
    std::function<void(TreeNode*)> onExpand;
    std::function<void(TreeNode*)> onCollapse;
    std::function<void()> onDblClick;
    MouseHandler onMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TreeNode;
    void insertNode(QTreeWidgetItem* parent, int index, TreeNode* node, bool parentSorted);
    void forget(TreeNode* node);
    static int sortedIndex(const QTreeWidgetItem* parent, const TreeNode* node);
    // The node's place among its siblings.
    int rowOf(const TreeNode& node) const;

    const ImageList* images_ = nullptr;
    std::unordered_map<std::u16string, TreeNode*> keyed_;
    int unkeyed_ = 0;
    bool sorted_ = false;
    bool byKeyboard_ = false;
};

} // namespace ui
