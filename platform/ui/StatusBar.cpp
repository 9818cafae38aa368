/*
 * Lays out labels in a row as panels and keeps those showing the date or time current. addPanel
 * makes each label and the panel object that steers it: the label belongs to the bar as its child
 * widget, the panel object to the bar's list. One timer serves the clock panels, and a mouse press
 * is matched against the label rectangles to find the panel for onPanelClick.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/ControlError.h"
#include "platform/ui/Twips.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTimer>

namespace ui {

namespace {

Qt::Alignment qtAlignment(PanelAlignment alignment)
{
    switch (alignment) {
    case PanelAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case PanelAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A panel's label: its width is the width the bar gives it where it has the room, and it gives
// way where the bar is narrower than its panels. A label held at that width as its smallest
// would keep it while the bar places the next panel over its end.
class PanelLabel : public QLabel {
public:
    using QLabel::QLabel;
    int width = 0; // pixels

    QSize sizeHint() const override { return {width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};

} // namespace

QString StatusPanel::text() const
{
    return label_->text();
}

void StatusPanel::setText(const QString& text)
{
    if (style_ == PanelStyle::Text) label_->setText(text);
}

void StatusPanel::setWidth(double twips)
{
    if (twips < 0) raiseControlError(kInvalidPropertyValue);
    width_ = twips;
    // The cast relies on addPanel passing a PanelLabel to each panel it constructs.
    static_cast<PanelLabel*>(label_)->width = designTwipsToPixelsX(twips);
    // The size hint has changed without Qt knowing, so the layout must be told to ask for it
    // again.
    label_->updateGeometry();
}

void StatusPanel::setAlignment(PanelAlignment alignment)
{
    alignment_ = alignment;
    label_->setAlignment(qtAlignment(alignment));
}

QString StatusPanel::toolTip() const
{
    return label_->toolTip();
}

void StatusPanel::setToolTip(const QString& text)
{
    label_->setToolTip(text);
}

void StatusPanel::setVisible(bool visible)
{
    // Kept apart from the label, whose isVisible() is also false while the window holding the bar
    // is hidden.
    visible_ = visible;
    label_->setVisible(visible);
}

StatusBar::StatusBar(QWidget* parent) : QFrame(parent), clock_(new QTimer(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    // Only the interval is set here; addPanel starts the timer once a date or time panel exists.
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &StatusBar::updateClockPanels);
}

StatusBar::~StatusBar() = default;

StatusPanel& StatusBar::addPanel(const QString& key, PanelStyle style, double width,
                                 const QString& toolTip)
{
    // Empty keys are exempt, so several panels may have one; they are reached by index alone.
    if (!key.isEmpty()) {
        for (const auto& existing : panels_)
            if (existing->key_.compare(key, Qt::CaseInsensitive) == 0)
                raiseControlError(kKeyNotUnique);
    }
    auto* label = new PanelLabel(this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setObjectName(key);
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    // Only the last panel stretches into the room the others leave.
    for (int i = 0; i < layout->count(); ++i)
        layout->setStretch(i, 0);
    layout->addWidget(label, 1);
    // The index is the list size before the insertion plus one, so the third panel gets 3. Held by
    // pointer, a panel keeps its address as the list grows, and references returned earlier stay
    // valid.
    panels_.push_back(std::unique_ptr<StatusPanel>(
        new StatusPanel(key, static_cast<int>(panels_.size()) + 1, style, label)));
    StatusPanel& panel = *panels_.back();
    panel.setWidth(width);
    panel.setAlignment(PanelAlignment::Left);
    panel.setToolTip(toolTip);
    if (style != PanelStyle::Text) {
        // Fills the new panel at once; otherwise it would stay blank until the first tick a second
        // later.
        updateClockPanels();
        clock_->start();
    }
    return panel;
}

StatusPanel& StatusBar::panel(const QString& key) const
{
    for (const auto& panel : panels_)
        if (!key.isEmpty() && panel->key_.compare(key, Qt::CaseInsensitive) == 0) return *panel;
    raiseControlError(kElementNotFound);
}

StatusPanel& StatusBar::panel(int index) const
{
    if (index < 1 || index > count()) raiseControlError(kElementNotFound);
    return *panels_[static_cast<std::size_t>(index - 1)];
}

void StatusBar::updateClockPanels()
{
    // One reading serves all panels, so date and time agree even around midnight. The text goes
    // straight to the label because setText ignores panels of these styles.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    for (const auto& panel : panels_) {
        if (panel->style_ == PanelStyle::Date)
            panel->label_->setText(locale.toString(now.date(), QLocale::ShortFormat));
        else if (panel->style_ == PanelStyle::Time)
            panel->label_->setText(locale.toString(now.time(), QLocale::ShortFormat));
    }
}

void StatusBar::mousePressEvent(QMouseEvent* event)
{
    // Label geometry and the event position are both in the bar's coordinates. A press on a
    // margin, a gap or a hidden panel calls nothing, and returning with the call means the list is
    // not walked further after the handler has run.
    QFrame::mousePressEvent(event);
    if (!onPanelClick) return;
    for (const auto& panel : panels_)
        if (panel->visible_ && panel->label_->geometry().contains(event->position().toPoint()))
            return onPanelClick(*panel);
}

} // namespace ui
