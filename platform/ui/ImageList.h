#pragma once
// Image lists: pictures by key, as toolbars, tree views and list views take them. The
// pictures of the program's keys are stock pictures: the desktop's freedesktop icon
// theme where it has a fitting icon, our own drawings where no theme has one. Keys are
// compared without regard to case, as the toolkit's collections compare them.
#include <QIcon>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace ui {

// The stock picture of a key of the program's image lists; null for an unknown key.
QIcon stockPicture(const QString& key);

class ImageList {
public:
    ImageList() = default;
    // A list of the stock pictures of `keys`; a key without one raises kElementNotFound.
    static ImageList stock(std::initializer_list<const char*> keys);

    // A duplicate key raises kKeyNotUnique; a null picture kInvalidPropertyValue.
    void add(const QString& key, const QIcon& picture);
    bool contains(const QString& key) const;
    // kElementNotFound for a key the list does not hold.
    QIcon picture(const QString& key) const;
    QStringList keys() const;
    int count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        QString key;
        QIcon picture;
    };
    const Entry* find(const QString& key) const;
    std::vector<Entry> entries_;
};

} // namespace ui
