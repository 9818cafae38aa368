#pragma once
// The one Qt application of a benchmark program that draws: on the offscreen platform
// unless the environment names another.
#include <QApplication>

#include <cstdlib>
#include <string>

namespace bench {

inline QApplication& offscreenApplication(const char* programName)
{
    static int argc = 1;
    static std::string name = programName;
    static char* argv[] = {name.data(), nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(argc, argv);
    return app;
}

} // namespace bench
