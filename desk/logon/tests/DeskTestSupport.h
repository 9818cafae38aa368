#pragma once
// What the start-up tests share: a temporary registry with the machine settings key, and
// scripted message boxes.
#include "desk/logon/Registry.h"
#include "platform/ui/Service.h"
#include "platform/win/Registry.h"
#include "testing/ScriptedMessageBoxes.h"
#include "testing/TempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace desk::test {

class DeskTest : public qvtest::TempRegistryTest {
protected:
    // Stores a string machine setting (with its terminator, as the setup program does).
    static void setMachineString(std::string_view key, std::string_view name,
                                 std::string_view value)
    {
        win::RegKey k;
        ASSERT_EQ(k.create(win::HKEY_LOCAL_MACHINE, key), win::ERROR_SUCCESS);
        ASSERT_EQ(k.setString(name, value), win::ERROR_SUCCESS);
    }
    static void setSetting(std::string_view name, std::string_view value)
    {
        setMachineString(Registry::kMachineKey, name, value);
    }

    std::shared_ptr<qvtest::ScriptedMessageBoxes> boxes_ =
        std::make_shared<qvtest::ScriptedMessageBoxes>();
    ui::ScopedService<ui::MessageBoxService> boxService_{boxes_};
};

} // namespace desk::test
