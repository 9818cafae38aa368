#include "platform/ui/WindowsOnScreen.h"

#include "platform/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <xcb/xproto.h>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Set on a window whose contents were put into a scroll area, so that it happens once.
constexpr const char* kScrolled = "qvScrolledToFit";

bool clampedToScreen(const QWidget& widget)
{
    if (!widget.isWindow()) return false;
    switch (widget.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool: return true;
    default: return false; // pop-ups, tool tips, splash screens and the desktop place themselves
    }
}

// The window manager's frame around a window; until the window is on the screen it is not
// known yet (a window manager frames a window only as it maps it, after the window's show),
// and a title bar and borders of the style's sizes are reserved. A window on the screen
// without a frame has none (no window manager, or a frameless window).
QMargins expectedFrame(const QWidget& window)
{
    if (const QMargins known = knownFrame(window); !known.isNull()) return known;
    const QWindow* handle = window.windowHandle();
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
        (window.isVisible() && handle && handle->isExposed()))
        return {};
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
            border};
}

// The tab order the window's controls have, to be given back after they move.
std::vector<QPointer<QWidget>> tabChain(QWidget& window)
{
    std::vector<QPointer<QWidget>> chain;
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        chain.emplace_back(w);
    return chain;
}

void restoreTabChain(const std::vector<QPointer<QWidget>>& chain)
{
    QWidget* before = nullptr;
    for (const QPointer<QWidget>& w : chain) {
        if (!w) continue;
        if (before && before->window() == w->window()) QWidget::setTabOrder(before, w);
        before = w;
    }
}

// The row of buttons that ends the window's layout (OK, Cancel, Help), taken out of it: the
// buttons that end the window's task stay in sight below what scrolls. Null when the layout
// ends with anything else.
QLayout* takeButtonRow(QLayout& layout)
{
    auto* column = qobject_cast<QBoxLayout*>(&layout);
    if (!column || column->count() == 0 ||
        (column->direction() != QBoxLayout::TopToBottom && column->direction() != QBoxLayout::Down))
        return nullptr;
    QLayout* row = column->itemAt(column->count() - 1)->layout();
    if (!row) return nullptr;
    bool buttons = false;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem* item = row->itemAt(i);
        if (item->spacerItem()) continue;
        if (!qobject_cast<QAbstractButton*>(item->widget())) return nullptr;
        buttons = true;
    }
    if (!buttons) return nullptr;
    (void)column->takeAt(column->count() - 1);
    return row;
}

// Puts everything the window holds into a scroll area that fills it, but for a row of buttons
// that ends it, which stays below the area.
void scrollContents(QWidget& window)
{
    if (window.property(kScrolled).toBool()) return;
    window.setProperty(kScrolled, true);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    if (auto* main = qobject_cast<QMainWindow*>(&window)) {
        QWidget* central = main->takeCentralWidget();
        if (!central) return;
        area->setWidget(central);
        main->setCentralWidget(area);
        return;
    }
    const std::vector<QPointer<QWidget>> chain = tabChain(window);
    const QSize laidOut = window.size();
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("qvScrolledContents"));
    contents->setMinimumSize(laidOut);
    QLayout* buttonRow = window.layout() ? takeButtonRow(*window.layout()) : nullptr;
    const auto inButtonRow = [buttonRow](const QWidget* w) {
        return buttonRow && buttonRow->indexOf(const_cast<QWidget*>(w)) >= 0;
    };
    // The children the layout does not manage (controls placed at run time) keep their place.
    std::vector<std::pair<QPointer<QWidget>, bool>> placed;
    for (QObject* child : window.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !inButtonRow(w))
            placed.emplace_back(w, w->isHidden());
    if (QLayout* layout = window.layout()) {
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        contents->setLayout(layout); // takes the layout and its controls off the window
    }
    for (const auto& [w, hidden] : placed) {
        if (!w || w->parentWidget() == contents) continue;
        const QRect place = w->geometry();
        w->setParent(contents);
        w->setGeometry(place);
        if (!hidden) w->show();
    }
    area->setWidget(contents);
    auto* fill = new QVBoxLayout(&window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    if (buttonRow) {
        // The margins the window's layout gave the row, which the area now fills edge to edge.
        const QMargins edge = contents->layout()->contentsMargins();
        buttonRow->setContentsMargins(edge.left(), 0, edge.right(), edge.bottom());
        fill->addLayout(buttonRow);
    }
    restoreTabChain(chain);
}

// The smallest size the window's layout allows.
QSize smallestLayout(QWidget& window)
{
    if (QLayout* layout = window.layout()) return layout->totalMinimumSize();
    return window.minimumSizeHint().expandedTo(QSize(1, 1));
}

void fitSize(QWidget& window, bool place);

// Set on a window as it shows: the frame its size and place were chosen with, the size it
// had then, and every place its inside was given since (the X server may still tell of an
// earlier one after a later one was asked for); taken away once the user moved it.
constexpr const char* kPlacedFrame = "qvPlacedFrame";
constexpr const char* kPlacedSize = "qvPlacedSize";
constexpr const char* kPlacedAt = "qvPlacedAt";
// Set once a window was fitted on the screen with its frame, so that a move of one nobody
// placed before then is the window manager's placing it, not the user's.
constexpr const char* kManagerPlaceSeen = "qvManagerPlaceSeen";

// The window is on the screen and its frame is known (or it has none), so that its place is
// what the user sees.
bool framedOnScreen(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return window.isVisible() && handle && handle->isExposed() &&
           (!knownFrame(window).isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The window manager frames a window on its own time, and the platform window and the
// widget learn of the frame later still, in either order. A window is fitted again (and
// placed again, when the program placed it) whenever the frame it knows differs from the
// one it was fitted with, until the user moves it: a move of a window on the screen to a
// place it was not given, with the frame unchanged, is the user's.
void frameChanged(QWidget& window)
{
    const QVariant chosenWith = window.property(kPlacedFrame);
    if (!window.isVisible() || !chosenWith.isValid()) return;
    const QRect known = [&] {
        const QMargins m = expectedFrame(window);
        return QRect(QPoint(m.left(), m.top()), QPoint(m.right(), m.bottom()));
    }();
    // A window that moved as it changed size was moved for its size (by the window manager,
    // or by the user at its border), not taken elsewhere by the user: it is held again.
    if (known != chosenWith.toRect() || window.size() != window.property(kPlacedSize).toSize() ||
        (!window.testAttribute(Qt::WA_Moved) && !window.property(kManagerPlaceSeen).toBool() &&
         framedOnScreen(window))) {
        fitSize(window, true);
    } else if (!window.property(kPlacedAt).toList().contains(window.geometry().topLeft()) &&
               window.windowHandle() && window.windowHandle()->isExposed()) {
        window.setProperty(kPlacedFrame, QVariant());
        window.setProperty(kPlacedAt, QVariant());
    }
}

void whenSettled(QWidget* window)
{
    QTimer::singleShot(0, window, [window] { frameChanged(*window); });
}

class ScreenKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose) {
            if (auto* handle = qobject_cast<QWindow*>(watched))
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (widget->windowHandle() == handle) whenSettled(widget);
            return false;
        }
        if (type != QEvent::Show && type != QEvent::Resize && type != QEvent::Move) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !clampedToScreen(*widget)) return false;
        if (type == QEvent::Show) {
            fitSize(*widget, true);
        } else if (type == QEvent::Move) {
            if (!fitting_) whenSettled(widget);
        } else if (widget->isVisible() && !fitting_) {
            // A window that grew while shown (rows shown, a list filled) is held again, once
            // the resize is over, and placed again while the user has not moved it (the window
            // manager may have moved it for its new size, as it sees fit); one the user moved
            // partly off the screen stays there.
            QTimer::singleShot(0, widget, [widget] {
                if (widget->isVisible()) fitSize(*widget, widget->property(kPlacedFrame).isValid());
            });
        }
        return false;
    }

    // Under X the frame reaches the platform window without an event of Qt's: its window
    // is given a parent, or the window manager's frame extents are set on it. Qt reads the
    // event after this, so the frame is looked at once it has.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t target = XCB_WINDOW_NONE;
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY:
            target = reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
            break;
        case XCB_REPARENT_NOTIFY:
            target = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
            break;
        case XCB_CONFIGURE_NOTIFY:
            target = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
            break;
        default: return false;
        }
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->internalWinId() == target && widget->property(kPlacedFrame).isValid())
                whenSettled(widget);
        return false;
    }

public:
    static inline bool fitting_ = false;
};

void fitSize(QWidget& window, bool place)
{
    // The window manager sizes a maximised or full-screen window to the screen itself; a
    // size given to it would put it back in its normal state, framed as maximised.
    if (ScreenKeeper::fitting_ ||
        (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    ScreenKeeper::fitting_ = true;
    const QMargins frame = expectedFrame(window);
    const QRect inner = window.geometry();
    const QScreen* screen = window.screen();
    const std::optional<QRect> found = screen ? std::optional<QRect>(screen->availableGeometry())
                                              : availableAreaAt(inner.marginsAdded(frame));
    if (!found) {
        ScreenKeeper::fitting_ = false;
        return;
    }
    const QRect room = *found;
    const QSize space(room.width() - frame.left() - frame.right(),
                      room.height() - frame.top() - frame.bottom());
    if (inner.width() > space.width() || inner.height() > space.height()) {
        // The design's fixed size gives way to the screen: first the layout shrinks its
        // stretchable controls, and where its smallest size is still larger, it scrolls.
        const QSize smallest = smallestLayout(window);
        QSize wanted = inner.size();
        if (smallest.width() > space.width() || smallest.height() > space.height()) {
            scrollContents(window);
            // The contents scroll one way: the window takes the other way's scroll bar too,
            // where the screen has room, so that they do not scroll that way for it.
            const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            if (inner.height() > space.height()) wanted.rwidth() += bar;
            if (inner.width() > space.width()) wanted.rheight() += bar;
        } else if (QLayout* layout = window.layout()) {
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        }
        window.setMinimumSize(QSize(0, 0));
        window.setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        if (QLayout* layout = window.layout()) layout->activate();
        const QSize bounded = wanted.boundedTo(space);
        window.setMinimumSize(window.minimumSizeHint().boundedTo(bounded));
        window.resize(bounded);
    }
    const QRect kept = keptInside(window.geometry(), frame, room);
    if (!place) {
        ScreenKeeper::fitting_ = false;
        return;
    }
    // A window nobody placed is placed by the window manager, and is left where it puts it,
    // unless that is partly outside the screen: the window manager may put a window's border
    // past the screen's edge, and move it there again as it grows. Where it is is known once
    // the window is on the screen with its frame.
    const bool framed = framedOnScreen(window);
    if (framed) window.setProperty(kManagerPlaceSeen, true);
    const bool move = window.testAttribute(Qt::WA_Moved) || framed;
    // The place is given to the inside, so that it means the same whether or not Qt knows
    // the frame yet (a move() places the frame only once it does, else the inside).
    if (move && kept.topLeft() != window.geometry().topLeft())
        window.setGeometry(QRect(kept.topLeft(), window.size()));
    window.setProperty(kPlacedFrame, QRect(QPoint(frame.left(), frame.top()),
                                           QPoint(frame.right(), frame.bottom())));
    window.setProperty(kPlacedSize, window.size());
    QVariantList placedAt = window.property(kPlacedAt).toList();
    if (!placedAt.contains(window.geometry().topLeft()))
        placedAt.append(window.geometry().topLeft());
    window.setProperty(kPlacedAt, placedAt);
    ScreenKeeper::fitting_ = false;
}

} // namespace

void fitOnScreen(QWidget& window)
{
    fitSize(window, true);
}

void keepWindowsOnScreen()
{
    static QPointer<ScreenKeeper> keeper;
    if (keeper || !qApp) return;
    keeper = new ScreenKeeper(qApp);
    qApp->installEventFilter(keeper);
    qApp->installNativeEventFilter(keeper);
}

} // namespace ui
