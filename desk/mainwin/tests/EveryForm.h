#pragma once
// Every form and window of the program, each made as its opener first makes it (empty,
// before it is loaded), for the checks that hold for all of them. everyFormClass reads the
// program's sources for the classes of its forms, so that a form added there and not here
// is found.
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace desk::test {

struct FormMaker {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The forms made alone; the two main windows (the program's and a report's) need their
// components and are made by their own fixtures.
const std::vector<FormMaker>& everyForm();
// The names of the forms whose windows need their components.
QStringList formsOfTheirOwnFixtures();
// The classes of the program's sources that are a form or window (a dialog, a main window
// or a top-level widget), and the kinds of a form (a class built on another form) in place
// of their base.
QStringList everyFormClass();

} // namespace desk::test
