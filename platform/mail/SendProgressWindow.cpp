#include "platform/mail/SendProgressWindow.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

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
    // The window that sends, closed or deleted meanwhile (the program's Exit closes it), takes
    // the send with it; the progress window, its child, may go with it.
    const QPointer<QWidget> sender = owner ? owner->window() : nullptr;
    const bool senderShown = sender && sender->isVisible();
    const QPointer<QProgressDialog> window = new QProgressDialog(
        QStringLiteral("Sending the mail..."), QStringLiteral("Cancel"), 0, 100, owner);
    window->setObjectName(QString::fromLatin1(kSendProgressWindowName));
    window->setWindowTitle(QStringLiteral("Send Mail"));
    window->setWindowModality(Qt::WindowModal);
    window->setAutoClose(false);
    window->setAutoReset(false);
    window->setMinimumDuration(0);
    window->setValue(0);
    QEventLoop loop;
    const auto cancel = [&] {
        if (progress.cancelled.exchange(true) || !window) return;
        window->setLabelText(QStringLiteral("Cancelling the mail..."));
        window->setCancelButton(nullptr);
    };
    QObject::connect(window, &QProgressDialog::canceled, &loop, cancel);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (senderShown && (!sender || !sender->isVisible())) cancel();
        if (window) window->setValue(percentOf(progress.sent.load(), totalBytes));
    });
    poll.start(kProgressMilliseconds);
    window->show();

    SendResult result = SendResult::failed(QString());
    std::atomic<bool> ended{false};
    // A thread of Qt's: the send may run a program, whose pipes want the thread's event
    // dispatcher.
    const std::unique_ptr<QThread> sending(QThread::create([&] {
        result = send(progress);
        ended.store(true);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));
    sending->start();
    loop.exec();
    // The loop ends before the send only when the program exits: the send is cancelled as by
    // the Cancel button, and the exit waits only for what can no longer be taken back.
    if (!ended.load()) cancel();
    sending->wait();
    delete window.data();
    return result;
}

} // namespace mail
