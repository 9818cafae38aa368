#pragma once
// The width of a small dialog whose layout fixes its size to what its rows need: never
// narrower than its design width, scaled by the application font as design twips are, nor
// than its caption needs in the title bar beside the window's picture and buttons.
class QDialog;
class QWidget;

namespace desk {

// `rule`, a control that spans the dialog (its separator line), is held at that width less
// the layout's margins.
void keepDesignWidth(QDialog& dialog, QWidget& rule, double designTwips);

// A dialog whose layout fixes its size (a vertical box) is kept at least as wide as its
// caption asks; called once its caption is set, and again when the caption changes.
void keepCaptionWidth(QDialog& dialog);

// A window the user sizes is widened to the width its caption asks, when narrower; called
// when its caption is set.
void widenToCaption(QWidget& window);

// The width a window's caption asks of it: whole in the title bar's face, beside the
// window's picture and buttons.
[[nodiscard]] int captionWidth(const QWidget& window);

} // namespace desk
