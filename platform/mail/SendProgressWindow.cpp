#include "platform/mail/SendProgressWindow.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <thread>

namespace mail {

namespace {

// How often the window reads the progress of the send.
constexpr int kProgressMilliseconds = 100;

int percentOf(qint64 sent, qint64 total)
{
    if (total <= 0) return 0;
    return static_cast<int>(std::min<qint64>(100, sent * 100 / total));
}

} // namespace

SendResult sendWithProgress(QWidget* owner, qint64 totalBytes,
                            const std::function<SendResult(SendProgress&)>& send)
{
    SendProgress progress;
    QProgressDialog window(QStringLiteral("Sending the mail..."), QStringLiteral("Cancel"), 0, 100,
                           owner);
    window.setObjectName(QString::fromLatin1(kSendProgressWindowName));
    window.setWindowTitle(QStringLiteral("Send Mail"));
    window.setWindowModality(Qt::WindowModal);
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setMinimumDuration(0);
    window.setValue(0);
    QObject::connect(&window, &QProgressDialog::canceled, &window, [&] {
        progress.cancelled.store(true);
        window.setLabelText(QStringLiteral("Cancelling the mail..."));
        window.setCancelButton(nullptr);
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window,
                     [&] { window.setValue(percentOf(progress.sent.load(), totalBytes)); });
    poll.start(kProgressMilliseconds);
    window.show();

    QEventLoop loop;
    SendResult result = SendResult::failed(QString());
    std::thread sending([&] {
        result = send(progress);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    sending.join();
    return result;
}

} // namespace mail
