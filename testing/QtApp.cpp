/*
 * Gives the test program its one QApplication and swaps the user-facing services for scripted or
 * recording ones. A namespace-scope initializer registers the environment with GoogleTest, which
 * then owns it and calls SetUp before the first test and TearDown after the last. In between, the
 * pointer they share is what qtApp() hands out.
 */
#include "testing/QtApp.h"

#include "testing/RecordingServices.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/ScriptedPopupMenus.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

namespace {

// QApplication keeps references to argc and argv, so these must outlive it; hence statics rather
// than locals of SetUp.
int g_argc = 1;
char g_name[] = "qvtest";
char* g_argv[] = {g_name, nullptr};
QApplication* g_app = nullptr;

class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Must come before the QApplication is built, because its constructor picks the platform
        // plugin.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        g_app = new QApplication(g_argc, g_argv);
        ui::MessageBoxService::install(std::make_shared<ScriptedMessageBoxes>());
        ui::CommonDialogService::install(std::make_shared<ScriptedCommonDialogs>());
        ui::ModalDialogRunner::install(std::make_shared<ScriptedModalDialogs>());
        ui::BeepService::install(std::make_shared<BeepCounter>());
        ui::HelpService::install(std::make_shared<RecordingHelp>());
        ui::ProcessLauncher::install(std::make_shared<RecordingLauncher>());
        ui::PopupMenuService::install(std::make_shared<ScriptedPopupMenus>());
        // A missing font is a non-fatal failure, so the loop goes on and names the second family
        // too.
        for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"})
            if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
                ADD_FAILURE() << "test font \"" << family
                              << "\" is not installed (scripts/install-deps)";
    }

    void TearDown() override
    {
        // The services are replaced first and the application is deleted last, the reverse of
        // SetUp.
        ui::MessageBoxService::install(nullptr);
        ui::CommonDialogService::install(nullptr);
        ui::ModalDialogRunner::install(nullptr);
        ui::BeepService::install(nullptr);
        ui::HelpService::install(nullptr);
        ui::ProcessLauncher::install(nullptr);
        ui::PopupMenuService::install(nullptr);
        delete g_app;
        g_app = nullptr;
    }
};

// Registered while the test program starts, before main parses the command line.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

// Valid only between SetUp and TearDown; outside that span the pointer is null.
QApplication& qtApp()
{
    (void)g_environment;
    return *g_app;
}

} // namespace qvtest
