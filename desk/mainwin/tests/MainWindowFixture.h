#pragma once
// The main window's tests: a temporary registry with QvLink and QvSash registered from the
// build, a cache directory, servers registered through QvLink's own objects, scripted message
// boxes, 96 DPI (15 twips a pixel), and a stand-in logon (a Client that answers for a user of a
// given authority level) for the parts of the tree that need one.
#include "desk/logon/clsServer.h"
#include "desk/mainwin/frmReportSelMain.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Service.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/TempDir.h"
#include "testing/TempRegistry.h"

#include <QString>

#include <memory>
#include <string>

namespace desk::test {

// A logon as a window sees it: user id, department and authority level; nothing else.
com::ComPtr<qvlink::IClient> fakeLogon(const QString& user, std::int32_t level);

class MainWindowTest : public qvtest::TempRegistryTest {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    static void registerLibrary(const char* path);
    // Registers a server through QvLink's ServerInfo; the registration's status.
    static std::int32_t addServer(const QString& name);
    static void registerServer(const QString& name);
    static void removeServer(const QString& name);
    static void unregisterLibrary(const char* path);
    static void unregisterQvLink() { unregisterLibrary(QVLINK_LIBRARY_PATH); }

    // A new window, loaded and not shown.
    std::unique_ptr<frmReportSelMain> load();

    gdi::ScopedDpi dpi_{96};
    // The cache directory of the machine settings, which unloading clears.
    qvtest::TempDir cache_;
    std::shared_ptr<qvtest::ScriptedMessageBoxes> boxes_ =
        std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService_{boxes_};
};

} // namespace desk::test
