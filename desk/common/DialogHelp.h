#pragma once
// The Help of a dialog: the topic of its context in the program's help file, shown in the
// help file's secondary window as every dialog's Help button does.
#include <cstdint>

namespace desk {

void showDialogHelp(std::int32_t context);

} // namespace desk
