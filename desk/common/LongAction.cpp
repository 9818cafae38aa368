#include "desk/common/LongAction.h"

#include "platform/win/BlockingHook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace desk {

namespace {

// Work shorter than this shows no window: a quick export flashes nothing.
constexpr qint64 kShowAfterMs = 300;
// How often a progress source is read while the work waits.
constexpr qint64 kReadProgressEveryMs = 100;
// How often a walk of many items lets the events in: often enough for the windows to answer
// at once, seldom enough that a walk of 177,000 index values is not slowed by it.
constexpr qint64 kWalkStepEveryMs = 20;

thread_local LongAction* innermost = nullptr;

// What a user does to a window, as opposed to what the window does by itself (paint, lay
// out, move): these are held back from the windows of before the work.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
    }
}

} // namespace

class LongAction::Private : public QObject {
public:
    Private(LongAction& action, QWidget* owner, const QString& caption, Cancel offered)
        : action_(action), offered_(offered == Cancel::Offered), hook_([this] { pump(); })
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            before_.emplace_back(window);
        window_ = new QDialog(owner);
        window_->setObjectName(QStringLiteral("frmLongAction"));
        window_->setWindowTitle(caption);
        window_->setModal(false);
        auto* layout = new QVBoxLayout(window_);
        auto* what = new QLabel(caption, window_);
        what->setObjectName(QStringLiteral("lblAction"));
        progress_ = new QLabel(window_);
        progress_->setObjectName(QStringLiteral("lblProgress"));
        progress_->setMinimumWidth(progress_->fontMetrics().averageCharWidth() * 40);
        cancelButton_ = new QPushButton(QStringLiteral("Cancel"), window_);
        cancelButton_->setObjectName(QStringLiteral("btnCancel"));
        cancelButton_->setVisible(offered_);
        layout->addWidget(what);
        layout->addWidget(progress_);
        layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
        QObject::connect(cancelButton_, &QPushButton::clicked, this, [this] { action_.cancel(); });
        qApp->installEventFilter(this);
        started_.start();
    }

    ~Private() override
    {
        qApp->removeEventFilter(this);
        delete window_.data();
        // Posted: the work's own boxes come first.
        if (activatedDuring_ && activatedDuring_->isActiveWindow())
            QCoreApplication::postEvent(activatedDuring_.data(),
                                        new QEvent(QEvent::WindowActivate));
        // The windows closed while the work ran close now, as they were asked to.
        for (const QPointer<QWidget>& window : closeAfter_)
            if (window)
                QTimer::singleShot(0, window.data(), [window] {
                    if (window) window->close();
                });
    }

    // The hook and the steps: the windows' events, the window shown once the work has
    // lasted, the progress read.
    void pump()
    {
        // A step taken from inside the events it lets in waits as it is.
        if (pumping_) return;
        const QScopedValueRollback pumping(pumping_, true);
        if (window_ && !own_ && !window_->isVisible() && started_.elapsed() >= kShowAfterMs)
            window_->show();
        if (source_ && !cancelled_ &&
            (!lastRead_.isValid() || lastRead_.elapsed() >= kReadProgressEveryMs)) {
            lastRead_.start();
            setProgress(source_());
        }
        QCoreApplication::processEvents();
    }

    void setProgress(const QString& text)
    {
        if (cancelled_ || !progress_) return;
        progress_->setText(text);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The runner's own window: closing it is a Cancel.
        if (object == window_.data() && event->type() == QEvent::Close) {
            static_cast<QCloseEvent*>(event)->ignore();
            action_.cancel();
            return true;
        }
        // A window of before that becomes active reads from the server as it does (its notes,
        // its lists) over the connection the work uses: its activation waits for the work's
        // end, and is given it then.
        if (event->type() == QEvent::WindowActivate && object->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(object)->window();
            if (!heldBack(window)) return false;
            activatedDuring_ = window;
            return true;
        }
        if (!isInput(event->type())) return false;
        // The program's own closes (a Log Off closing the logon's windows) are its business.
        if (event->type() == QEvent::Close && !event->spontaneous()) return false;
        if (!object->isWidgetType()) {
            // A shortcut of an action or a QShortcut belongs to a window of before: held.
            return event->type() == QEvent::Shortcut;
        }
        QWidget* window = static_cast<QWidget*>(object)->window();
        if (!heldBack(window)) return false;
        // A click on a window the work holds shows where the work is, as a modal window
        // would.
        if (event->type() == QEvent::MouseButtonPress && window_ && window_->isVisible()) {
            QApplication::beep();
            window_->raise();
            window_->activateWindow();
        }
        if (event->type() == QEvent::Close) {
            // Exit, or a window's close button: the work is cancelled and the window closes
            // once it has ended. The close is refused now, so that nothing it holds goes while
            // the work still uses it.
            event->ignore();
            if (std::none_of(closeAfter_.begin(), closeAfter_.end(),
                             [&](const QPointer<QWidget>& w) { return w == window; }))
                closeAfter_.emplace_back(window);
            action_.cancel();
        }
        return true;
    }

    bool heldBack(const QWidget* window) const
    {
        if (window == window_.data() || (own_ && window == own_.data())) return false;
        return std::any_of(before_.begin(), before_.end(),
                           [&](const QPointer<QWidget>& w) { return w == window; });
    }

    LongAction& action_;
    const bool offered_;
    win::ScopedBlockingHook hook_;
    std::vector<QPointer<QWidget>> before_;
    std::vector<QPointer<QWidget>> closeAfter_;
    // The window of before that became active while the work ran.
    QPointer<QWidget> activatedDuring_;
    QPointer<QDialog> window_;
    // A window of the caller's that shows the work in place of the runner's own.
    QPointer<QWidget> own_;
    QPointer<QLabel> progress_;
    QPointer<QPushButton> cancelButton_;
    QElapsedTimer started_;
    QElapsedTimer lastRead_;
    QElapsedTimer lastWalkStep_;
    std::function<QString()> source_;
    std::vector<std::function<void()>> cancels_;
    bool cancelled_ = false;
    bool pumping_ = false;
    LongAction* outer_ = nullptr;
};

LongAction::LongAction(QWidget* owner, const QString& caption, Cancel offered)
    : d_(std::make_unique<Private>(*this, owner, caption, offered))
{
    d_->outer_ = std::exchange(innermost, this);
}

LongAction::~LongAction()
{
    innermost = d_->outer_;
}

void LongAction::setProgress(const QString& text)
{
    d_->setProgress(text);
}

void LongAction::setProgressSource(std::function<QString()> source)
{
    d_->source_ = std::move(source);
}

void LongAction::onCancel(std::function<void()> cancel)
{
    if (d_->cancelled_) {
        cancel();
        return;
    }
    d_->cancels_.push_back(std::move(cancel));
}

void LongAction::cancel()
{
    if (d_->cancelled_ || !d_->offered_) return;
    if (d_->progress_) d_->progress_->setText(QStringLiteral("Cancelling..."));
    if (d_->cancelButton_) d_->cancelButton_->setEnabled(false);
    d_->cancelled_ = true;
    for (const auto& cancel : d_->cancels_)
        cancel();
}

bool LongAction::cancelled() const
{
    return d_->cancelled_;
}

void LongAction::showIn(QWidget* window)
{
    d_->own_ = window;
    if (d_->window_) d_->window_->hide();
}

void LongAction::step()
{
    d_->pump();
}

bool LongAction::carryOn(const QString& what, qsizetype done)
{
    LongAction* action = innermost;
    if (!action) return true;
    Private& d = *action->d_;
    if (!d.cancelled_ &&
        (!d.lastWalkStep_.isValid() || d.lastWalkStep_.elapsed() >= kWalkStepEveryMs)) {
        d.lastWalkStep_.start();
        d.setProgress(what + QStringLiteral(": ") + QLocale().toString(done));
        d.pump();
    }
    return !d.cancelled_;
}

LongAction* LongAction::running()
{
    return innermost;
}

QWidget* LongAction::window() const
{
    return d_->window_.data();
}

} // namespace desk
