/*
 * Keeps one title for the whole process, read and replaced under a mutex.
 */
#include "platform/ui/AppTitle.h"

#include <mutex>

namespace ui {

namespace {
std::mutex g_mutex;
QString& title()
{
    static QString value = QStringLiteral("QvDesk");
    return value;
}
} // namespace

QString appTitle()
{
    std::lock_guard lock(g_mutex);
    // The copy is made before the lock is released.
    return title();
}

void setAppTitle(const QString& value)
{
    std::lock_guard lock(g_mutex);
    title() = value;
}

} // namespace ui
