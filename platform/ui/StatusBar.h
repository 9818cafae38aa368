#pragma once
// The status bar common control: panels by key (without regard to case) and by 1-based
// index, left to right, each a text, date or time panel with a width in design twips, an
// alignment, a tool tip and a visible state. Date and time panels keep the current date
// and time in the user's short formats themselves. PanelClick is raised for a click on
// a panel.
#include <QFrame>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QTimer;

namespace ui {

enum class PanelStyle { Text = 0, Time = 5, Date = 6 };
enum class PanelAlignment { Left = 0, Center = 1, Right = 2 };

class StatusBar;

class StatusPanel {
public:
    const QString& key() const { return key_; }
    int index() const { return index_; }
    PanelStyle style() const { return style_; }
    QString text() const;
    // Text panels only; date and time panels keep their own text.
    void setText(const QString& text);
    double width() const { return width_; }
    void setWidth(double twips);
    PanelAlignment alignment() const { return alignment_; }
    void setAlignment(PanelAlignment alignment);
    QString toolTip() const;
    void setToolTip(const QString& text);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    QLabel* label() const { return label_; }

private:
    friend class StatusBar;
    StatusPanel(QString key, int index, PanelStyle style, QLabel* label)
        : key_(std::move(key)), index_(index), style_(style), label_(label)
    {
    }

    QString key_;
    int index_;
    PanelStyle style_;
    double width_ = 0;
    PanelAlignment alignment_ = PanelAlignment::Left;
    bool visible_ = true;
    QLabel* label_;
};

class StatusBar : public QFrame {
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    // A duplicate key raises kKeyNotUnique. The last panel takes the room left over.
    StatusPanel& addPanel(const QString& key, PanelStyle style = PanelStyle::Text,
                          double width = 1440, const QString& toolTip = {});
    int count() const { return static_cast<int>(panels_.size()); }
    // kElementNotFound for an unknown key or index.
    StatusPanel& panel(const QString& key) const;
    StatusPanel& panel(int index) const;

    // Brings the date and time panels up to the clock now (the bar does it every second).
    void updateClockPanels();

    std::function<void(StatusPanel&)> onPanelClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer* clock_;
    std::vector<std::unique_ptr<StatusPanel>> panels_;
};

} // namespace ui
