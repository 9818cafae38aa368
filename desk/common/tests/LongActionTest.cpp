// The runner of long work: input meant for the windows open before the work is held back
// while it runs (no second command starts on a connection the work uses), while the windows
// the work opens take theirs; closing a window of before cancels the work and closes it once
// the work has ended; work that cannot stop offers no Cancel.
#include "desk/common/LongAction.h"
#include "platform/win/BlockingHook.h"
#include "testing/Eventually.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace desk {
namespace {

// Counts the activations a window is given.
class ActivationCount : public QObject {
public:
    ActivationCount(QWidget& window, int& count) : count_(count)
    {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) ++count_;
        return false;
    }

private:
    int& count_;
};

TEST(LongAction, InputToAWindowOfBeforeIsHeldWhileTheWorkRunsAndAWindowOfTheWorkTakesIt)
{
    QWidget before;
    auto* button = new QPushButton(QStringLiteral("Print"), &before);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    before.show();
    {
        const LongAction work(nullptr, QStringLiteral("Working"));
        EXPECT_EQ(LongAction::running(), &work);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(clicks, 0) << "a second command started while the work ran";
        // Its activation, on which a window reads from the server, waits too.
        int activations = 0;
        ActivationCount counted(before, activations);
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&before, &activation);
        EXPECT_EQ(activations, 0) << "a window of before read over the work's connection";
        // A box the work shows is answered as usual.
        QDialog box;
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        int answered = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++answered; });
        box.show();
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(answered, 1);
        EXPECT_FALSE(work.cancelled());
    }
    EXPECT_EQ(LongAction::running(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "the window answers again once the work has ended";
}

TEST(LongAction, ClosingAWindowOfBeforeCancelsTheWorkAndClosesItOnceTheWorkHasEnded)
{
    QWidget main;
    main.show();
    int cancels = 0;
    {
        LongAction work(nullptr, QStringLiteral("Working"));
        work.onCancel([&] { ++cancels; });
        // The user's close (Exit, the title bar), as the window system delivers it.
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        // Delivered as the window system's: sendEvent would mark it the program's own.
        (void)QApplication::instance()->notify(&main, &close);
        EXPECT_FALSE(close.isAccepted()) << "the window went while the work used it";
        EXPECT_TRUE(work.cancelled());
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(main.isVisible());
        // The runner's own window closed is a Cancel too, once.
        QCloseEvent again;
        QSpontaneKeyEvent::setSpontaneous(&again);
        (void)QApplication::instance()->notify(work.window(), &again);
        EXPECT_EQ(cancels, 1);
    }
    EXPECT_TRUE(qvtest::eventually([&] {
        QCoreApplication::processEvents();
        return !main.isVisible();
    })) << "the window asked to close stayed open after the work";
}

TEST(LongAction, TheRunnersCancelReachesTheWorkOnceAndWorkThatCannotStopOffersNone)
{
    int cancels = 0;
    {
        LongAction work(nullptr, QStringLiteral("Working"));
        work.onCancel([&] { ++cancels; });
        auto* cancel = work.window()->findChild<QPushButton*>(QStringLiteral("btnCancel"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_FALSE(cancel->isHidden());
        cancel->click();
        work.cancel();
        EXPECT_EQ(cancels, 1);
        // A cancel asked for after the Cancel runs at once.
        int late = 0;
        work.onCancel([&] { ++late; });
        EXPECT_EQ(late, 1);
    }
    LongAction fetching(nullptr, QStringLiteral("Fetching"), LongAction::Cancel::NotOffered);
    auto* cancel = fetching.window()->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isHidden());
    fetching.cancel();
    EXPECT_FALSE(fetching.cancelled());
}

TEST(LongAction, WhileTheWorkWaitsTheWindowsEventsRunAndTheProgressIsRead)
{
    LongAction work(nullptr, QStringLiteral("Working"));
    int reads = 0;
    work.setProgressSource([&] {
        ++reads;
        return QStringLiteral("Page %1").arg(reads);
    });
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(0);
    // As a socket call does while the server is slow.
    EXPECT_TRUE(qvtest::eventually([&] {
        win::runBlockingHook();
        return ticks > 0 && reads > 0;
    }));
    auto* progress = work.window()->findChild<QLabel*>(QStringLiteral("lblProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->text().startsWith(QStringLiteral("Page ")));
}

} // namespace
} // namespace desk
