#include "base/MessagePump.h"

#include <QCoreApplication>
#include <QThread>

namespace qvbase {

void PumpWaitingMessages()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The idle work of the toolkit: objects whose deletion was deferred go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace qvbase
