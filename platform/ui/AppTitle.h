#pragma once
// The program's title: the caption of message boxes that name none.
#include <QString>

namespace ui {

// "QvDesk" until set.
QString appTitle();
void setAppTitle(const QString& title);

} // namespace ui
