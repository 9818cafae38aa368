#include "lens/OverlayPictures.h"

#include "platform/gdi/Dpi.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>

#include <map>
#include <mutex>
#include <utility>

namespace lens {

namespace {

// The pictures in use, by their bytes' digest and the DPI they were sized at. An entry
// holds no picture: the last holder's release frees it, and the entry goes at the next
// look-up.
struct Pictures {
    std::mutex lock;
    std::map<std::pair<QByteArray, int>, std::weak_ptr<const gdi::Picture>> held;
};

Pictures& pictures()
{
    static Pictures instance;
    return instance;
}

} // namespace

std::shared_ptr<const gdi::Picture> sharedPicture(QIODevice& device)
{
    // Keyed by the content, not the file's name: the cache directory's overlay file may be
    // replaced by a newer picture of the same name while windows show the old one.
    const QByteArray bytes = device.readAll();
    const std::pair<QByteArray, int> key{
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256), gdi::logicalDpi()};
    Pictures& all = pictures();
    const std::lock_guard<std::mutex> guard(all.lock);
    for (auto it = all.held.begin(); it != all.held.end();)
        it = it->second.expired() ? all.held.erase(it) : std::next(it);
    if (const auto found = all.held.find(key); found != all.held.end()) return found->second.lock();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
    std::shared_ptr<const gdi::Picture> picture = gdi::Picture::read(buffer);
    if (picture) all.held.emplace(key, picture);
    return picture;
}

} // namespace lens
