#pragma once
// Qt for tests. Linking qvtesting_qt gives the test program one QApplication (offscreen
// unless QT_QPA_PLATFORM says otherwise), made before the first test and destroyed after
// the last. While it lives, the services that would wait for a user are scripted ones
// with nothing queued: a message box, common dialog, modal dialog or pop-up menu that no test
// expected fails that test instead of hanging, and beeps, help and program starts are
// only recorded.
#include <QApplication>

namespace qvtest {

QApplication& qtApp();

} // namespace qvtest
