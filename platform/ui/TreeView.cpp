/*
 * Keeps a tree of nodes that can be found by key, over the items of QTreeWidget. Adding builds a
 * node completely, places it under its parent by row or by text order, then records it in a map of
 * folded keys or in a count of nodes without a key. Renaming and removing must change those two
 * records together with the items, since lookup and count read only them. Mouse, keyboard and
 * expansion events come in through Qt's signals and overridden handlers, and go out through the
 * callbacks the host has set.
 */
#include "platform/ui/TreeView.h"

#include "platform/ui/CaselessText.h"
#include "platform/ui/ControlError.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ui {

namespace {

// Folding makes "Root" and "ROOT" one entry of the map, so keys are unique without regard to case.
// Everything that reads or writes keyed_ by key must go through here.
std::u16string foldKey(const QString& key)
{
    const QString folded = key.toCaseFolded();
    return std::u16string(reinterpret_cast<const char16_t*>(folded.utf16()),
                          static_cast<std::size_t>(folded.size()));
}

bool textBefore(const QString& a, const QString& b)
{
    return compareCaseless(a, b) < 0;
}

} // namespace

// The base setText stores the text through the setData override below. The node then moves to its
// new place if its siblings are kept sorted.
void TreeNode::setText(const QString& text)
{
    QTreeWidgetItem::setText(0, text);
    // parent() is null for a top-level node, whose siblings hang from the tree's invisible root.
    // That root is no TreeNode and has no sorted_, so the tree's own flag stands for it.
    QTreeWidgetItem* parent = this->parent()
                                  ? this->parent()
                                  : (treeWidget() ? treeWidget()->invisibleRootItem() : nullptr);
    if (!parent) return;
    const bool parentSorted =
        this->parent() ? static_cast<TreeNode*>(this->parent())->sorted_ : tree_.sorted_;
    if (parentSorted) parent->sortChildren(0, Qt::AscendingOrder);
}

void TreeNode::setImageKey(const QString& imageKey)
{
    if (imageKey.isEmpty()) {
        setIcon(0, QIcon());
    } else {
        if (!tree_.images_) raiseControlError(kElementNotFound);
        setIcon(0, tree_.images_->picture(imageKey));
    }
    // Set last: when the picture can't be had, the error leaves both the old key and the old
    // picture in place.
    imageKey_ = imageKey;
}

void TreeNode::setSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted) sortChildren(0, Qt::AscendingOrder);
}

TreeNode* TreeNode::firstChild() const
{
    return childCount() > 0 ? child(0) : nullptr;
}

TreeNode* TreeNode::lastChild() const
{
    return childCount() > 0 ? child(childCount() - 1) : nullptr;
}

TreeNode* TreeNode::nextSibling() const
{
    const QTreeWidgetItem* parent = this->parent() ? this->parent() : tree_.invisibleRootItem();
    const int index = tree_.rowOf(*this);
    return index + 1 < parent->childCount() ? static_cast<TreeNode*>(parent->child(index + 1))
                                            : nullptr;
}

TreeNode* TreeNode::previousSibling() const
{
    const QTreeWidgetItem* parent = this->parent() ? this->parent() : tree_.invisibleRootItem();
    const int index = tree_.rowOf(*this);
    return index > 0 ? static_cast<TreeNode*>(parent->child(index - 1)) : nullptr;
}

// sortChildren orders siblings by this operator, and sortedIndex uses the same comparison. The two
// must agree, or the halving search would run over siblings in another order.
bool TreeNode::operator<(const QTreeWidgetItem& other) const
{
    return textBefore(text_, other.text(0));
}

QVariant TreeNode::data(int column, int role) const
{
    if (column == 0) {
        if (role == Qt::DisplayRole || role == Qt::EditRole) return text_;
        if (role == Qt::DecorationRole) return picture_;
    }
    return QTreeWidgetItem::data(column, role);
}

// The base class's setText and setIcon end up here, so text and picture go into the members that
// data reads. Roles not handled here stay in the base class's storage.
void TreeNode::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        QString text = value.toString();
        if (text == text_) return;
        text_ = std::move(text);
        emitDataChanged();
        return;
    }
    if (column == 0 && role == Qt::DecorationRole) {
        picture_ = value;
        emitDataChanged();
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (onNodeClick) onNodeClick(static_cast<TreeNode*>(item));
    });
    // A key that moves the selection clicks the node it lands on.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // byKeyboard_ is set only while a key press is handled. Without that test a mouse click
        // would raise NodeClick twice, here and from itemClicked. The item is null when no node is
        // current any more.
        if (byKeyboard_ && item && onNodeClick) onNodeClick(static_cast<TreeNode*>(item));
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (onExpand) onExpand(static_cast<TreeNode*>(item));
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (onCollapse) onCollapse(static_cast<TreeNode*>(item));
    });
}

// The callbacks are members of this class and are destroyed before the base class destructor runs,
// so a signal arriving then would call a dead function object.
TreeView::~TreeView()
{
    // The items go with the widget; nothing may be raised for them meanwhile.
    disconnect(this, nullptr, this, nullptr);
}

// With siblings "a", "B", "b", "c" and a new "b", the middle is 2, which does not sort after it,
// so low becomes 3; "c" at 3 does, so high becomes 3 and the node goes in at 3.
int TreeView::sortedIndex(const QTreeWidgetItem* parent, const TreeNode* node)
{
    // After the last sibling that does not sort after the node, so equal texts keep the
    // order they were added in. The siblings are in order already: halving the range finds
    // the place without reading every sibling's text.
    const QString text = node->text();
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (textBefore(text, static_cast<const TreeNode*>(parent->child(middle))->text_))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int TreeView::rowOf(const TreeNode& node) const
{
    // A node is most often added after the last of its siblings, or next to one whose place
    // the model has just handed out; the model keeps each item's last place and checks it
    // first. Looking the node up from the first sibling on made adding a long run of
    // siblings one after another take time in the square of their number.
    const QTreeWidgetItem* siblings = node.parent() ? node.parent() : invisibleRootItem();
    const int last = siblings->childCount() - 1;
    if (last >= 0 && siblings->child(last) == &node) return last;
    return indexFromItem(&node).row();
}

// The index asked for counts only when the parent is unsorted.
void TreeView::insertNode(QTreeWidgetItem* parent, int index, TreeNode* node, bool parentSorted)
{
    if (parentSorted) index = sortedIndex(parent, node);
    parent->insertChild(index, node);
}

TreeNode* TreeView::add(TreeNode* relative, Relationship relationship, const QString& key,
                        const QString& text, const QString& imageKey)
{
    if (!relative && (relationship == Relationship::Next || relationship == Relationship::Previous))
        raiseControlError(kInvalidPropertyValue);
    if (!key.isEmpty() && find(key)) raiseControlError(kKeyNotUnique);

    auto* node = new TreeNode(*this, key);
    // Written straight to the member, since the node is in no tree yet and there is nothing to
    // notify or sort.
    node->text_ = text;
    try {
        node->setImageKey(imageKey);
    } catch (...) {
        // Until it is inserted the node belongs to nobody but this method, so a failed picture
        // lookup must delete it here.
        delete node;
        throw;
    }

    // Without a relative these defaults append to the top level; only First changes the index.
    QTreeWidgetItem* parent = invisibleRootItem();
    int index = parent->childCount();
    if (relative) {
        QTreeWidgetItem* siblings = relative->parent() ? relative->parent() : invisibleRootItem();
        switch (relationship) {
        case Relationship::Child:
            parent = relative;
            index = relative->childCount();
            break;
        case Relationship::First:
            parent = siblings;
            index = 0;
            break;
        case Relationship::Last:
            parent = siblings;
            index = siblings->childCount();
            break;
        case Relationship::Next:
            parent = siblings;
            // For a relative in row 2, Next inserts at 3; Previous inserts at 2 and pushes the
            // relative down to 3.
            index = rowOf(*relative) + 1;
            break;
        case Relationship::Previous:
            parent = siblings;
            index = rowOf(*relative);
            break;
        }
    } else if (relationship == Relationship::First) {
        index = 0;
    }
    // The invisible root must be told apart before the cast, because it is not a TreeNode.
    const bool parentSorted =
        parent == invisibleRootItem() ? sorted_ : static_cast<TreeNode*>(parent)->sorted_;
    insertNode(parent, index, node, parentSorted);
    if (key.isEmpty())
        ++unkeyed_;
    else
        keyed_[foldKey(key)] = node;
    return node;
}

std::vector<TreeNode*> TreeView::addChildren(TreeNode* parent, int index, const QStringList& texts,
                                             const QString& imageKey, const QString& tag)
{
    if (!parent || index < 0 || index > parent->childCount())
        raiseControlError(kInvalidPropertyValue);
    // The picture is fetched before any node exists, so an error here leaves nothing to undo.
    QIcon icon;
    if (!imageKey.isEmpty()) {
        if (!images_) raiseControlError(kElementNotFound);
        icon = images_->picture(imageKey);
    }
    const QVariant picture = QVariant::fromValue(icon);
    std::vector<TreeNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(texts.size()));
    QList<QTreeWidgetItem*> items;
    items.reserve(texts.size());
    for (const QString& text : texts) {
        auto* node = new TreeNode(*this, QString());
        node->text_ = text;
        node->picture_ = picture;
        node->imageKey_ = imageKey;
        // Given here, while the node is fresh in the cache: a second pass over a run of many
        // nodes would fetch each from memory again.
        node->tag = tag;
        nodes.push_back(node);
        items.append(node);
    }
    // Nodes go in one at a time because each search needs the earlier ones already in place;
    // `index` is not used. The returned vector keeps the order of `texts`: "c", "a" comes back so,
    // though the children read "a", "c".
    if (parent->sorted_) {
        for (TreeNode* node : nodes)
            parent->insertChild(sortedIndex(parent, node), node);
    } else {
        parent->insertChildren(index, items);
    }
    unkeyed_ += static_cast<int>(nodes.size());
    return nodes;
}

TreeNode* TreeView::add(const QString& relativeKey, Relationship relationship, const QString& key,
                        const QString& text, const QString& imageKey)
{
    // An unknown relative key raises kElementNotFound before anything is created; only an empty
    // one means no relative.
    return add(relativeKey.isEmpty() ? nullptr : node(relativeKey), relationship, key, text,
               imageKey);
}

void TreeNode::setKey(const QString& key)
{
    // A change of case alone, "abc" to "ABC", keeps the map entry. Without this early return, find
    // would meet the node itself and report its key as taken.
    if (foldKey(key) == foldKey(key_)) {
        key_ = key;
        return;
    }
    if (tree_.find(key)) raiseControlError(kKeyNotUnique);
    // The old record goes while key_ still holds the old key. A node is counted either in keyed_
    // or in unkeyed_, never in both.
    if (key_.isEmpty())
        --tree_.unkeyed_;
    else
        tree_.keyed_.erase(foldKey(key_));
    key_ = key;
    if (key_.isEmpty())
        ++tree_.unkeyed_;
    else
        tree_.keyed_[foldKey(key_)] = this;
}

// Takes the node and its whole subtree out of the records, but leaves the items alone.
void TreeView::forget(TreeNode* node)
{
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    if (node->key_.isEmpty())
        --unkeyed_;
    else
        keyed_.erase(foldKey(node->key_));
}

void TreeView::remove(TreeNode* node)
{
    if (!node) return;
    // Must come before the delete, which destroys the children too and with them the keys to be
    // erased.
    forget(node);
    delete node;
}

void TreeView::removeAll()
{
    keyed_.clear();
    unkeyed_ = 0;
    QTreeWidget::clear();
}

TreeNode* TreeView::find(const QString& key) const
{
    if (key.isEmpty()) return nullptr;
    const auto it = keyed_.find(foldKey(key));
    return it == keyed_.end() ? nullptr : it->second;
}

TreeNode* TreeView::node(const QString& key) const
{
    TreeNode* found = find(key);
    if (!found) raiseControlError(kElementNotFound);
    return found;
}

void TreeView::setSorted(bool sorted)
{
    sorted_ = sorted;
    // Sorts the top level only; deeper nodes follow their parents' flags.
    if (sorted) invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
}

void TreeView::setSelectedItem(TreeNode* node)
{
    setCurrentItem(node);
}

// At 96 DPI, 15 twips to the pixel, the point (300, 150) is looked up at pixel (20, 10).
TreeNode* TreeView::hitTest(double x, double y) const
{
    // The whole row of a node counts, not only its picture and text: a click to the
    // right of a short name still means that node.
    return static_cast<TreeNode*>(itemAt(QPoint(twipsToPixels(x), twipsToPixels(y))));
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    // Raised before the base class acts, so the handler still sees the selection from before the
    // press.
    raiseMouse(onMouseDown, *event);
    // The right button selects nothing by itself; the host decides what it selects.
    if (event->button() == Qt::RightButton) return;
    QTreeWidget::mousePressEvent(event);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class goes first, so a node with children has already opened or closed when
    // onDblClick runs.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDblClick) onDblClick();
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // Qt reports the new current item during the base call, so the flag has to span exactly that
    // call.
    byKeyboard_ = true;
    QTreeWidget::keyPressEvent(event);
    byKeyboard_ = false;
}

} // namespace ui
