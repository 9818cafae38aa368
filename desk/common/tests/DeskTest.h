#pragma once
// The fixture of the desk's tests: a temporary registry, 96 DPI (15 twips a pixel), scripted
// message boxes, beeps, modal dialogs, common dialogs and pop-up menus, and the script of the fake
// Clients the test makes. Windows that closed themselves are deleted before the registry goes.
// QVLINK_LIBRARY_PATH, QVSASH_LIBRARY_PATH and QVLENS_LIBRARY_PATH name the built libraries
// a test registers (qvtest::registerLibrary).
#include "desk/common/tests/FakeClient.h"
#include "platform/gdi/Dpi.h"
#include "platform/ui/Service.h"
#include "testing/RecordingServices.h"
#include "testing/ScriptedDialogs.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/ScriptedPopupMenus.h"
#include "testing/TempRegistry.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace desk::test {

class DeskTest : public qvtest::TempRegistryTest {
protected:
    // The program's lists choose the row they draw as current, as its main does.
    DeskTest();
    ~DeskTest() override;

    // Stores a string machine setting (with its terminator, as the setup program does).
    static void setMachineString(std::string_view key, std::string_view name,
                                 std::string_view value);
    // A value of the program's machine settings key.
    static void setSetting(std::string_view name, std::string_view value);

    // Sends the keys to a field one by one, as typed; '\b' is Backspace.
    static void type(QWidget& field, const QString& keys);
    // Shows the window and makes it the active one, so that the focus can be checked; the
    // test fails when it does not become active.
    static void showAndActivate(QWidget& window);
    // The controls Tab visits from the focus until it is back where it started.
    static QStringList tabOrder();
    // The texts of the message boxes shown, from the `from`th on.
    [[nodiscard]] QStringList boxTexts(std::size_t from = 0) const;

    // Runs a command as a user runs it and expects what a window shows of an error the
    // command lets out: nothing leaves it, and one box with the error's text, OK and the
    // critical icon.
    void expectErrorShown(const std::function<void()>& command, const QString& text);

    // A fake Client (or a test's own kind of it) over the test's script.
    template <class Client = FakeClient>
    [[nodiscard]] com::ComPtr<qvlink::IClient> fakeClient() const
    {
        return makeFakeClient<Client>(script_);
    }
    // The same, as a logon of `user` at `level` (which the script takes).
    [[nodiscard]] com::ComPtr<qvlink::IClient> fakeLogon(const QString& user, std::int32_t level);

    gdi::ScopedDpi dpi_{96};
    std::shared_ptr<ClientScript> script_ = std::make_shared<ClientScript>();
    std::shared_ptr<qvtest::ScriptedMessageBoxes> boxes_ =
        std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService_{boxes_};
    std::shared_ptr<qvtest::BeepCounter> beeps_ = std::make_shared<qvtest::BeepCounter>();
    ui::ScopedService<ui::BeepService> beepService_{beeps_};
    std::shared_ptr<qvtest::ScriptedModalDialogs> dialogs_ =
        std::make_shared<qvtest::ScriptedModalDialogs>();
    ui::ScopedService<ui::ModalDialogRunner> dialogService_{dialogs_};
    std::shared_ptr<qvtest::ScriptedCommonDialogs> commonDialogs_ =
        std::make_shared<qvtest::ScriptedCommonDialogs>();
    ui::ScopedService<ui::CommonDialogService> commonDialogService_{commonDialogs_};
    std::shared_ptr<qvtest::ScriptedPopupMenus> popups_ =
        std::make_shared<qvtest::ScriptedPopupMenus>();
    ui::ScopedService<ui::PopupMenuService> popupService_{popups_};
};

} // namespace desk::test
