#pragma once
// What the font system makes of a face name: the installed family it stands for, or the
// default family it falls back to when it stands for none.
#include <QString>

namespace gdi {

// The installed family a face name stands for: itself, or the family the font system
// substitutes for it by an alias (a metric-compatible one: "Courier New"). Empty when it
// stands for none and text in it would be drawn in the default family.
[[nodiscard]] QString familyFor(const QString& face);

// The face text asked in `face` is drawn in: the name itself when it stands for an
// installed family, else the family the font system falls back to.
[[nodiscard]] QString drawnFace(const QString& face);

} // namespace gdi
