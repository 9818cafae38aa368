/*
 * Runs a dialog through the current ModalDialogRunner, which by default is plain QDialog::exec.
 */
#include "platform/ui/ModalDialog.h"

#include "platform/ui/MousePointer.h"

#include <QDialog>

namespace ui {

namespace {

class ExecRunner final : public ModalDialogRunner {
public:
    int run(QDialog& dialog) override { return dialog.exec(); }
};

} // namespace

template <> ServiceSlot<ModalDialogRunner>& Service<ModalDialogRunner>::slot()
{
    static ServiceSlot<ModalDialogRunner> instance(
        []() -> std::shared_ptr<ModalDialogRunner> { return std::make_shared<ExecRunner>(); });
    return instance;
}

int runModal(QDialog& dialog)
{
    // Lives until run returns or throws, so the program's earlier pointer comes back either way.
    const NormalPointer pointer;
    return ModalDialogRunner::current()->run(dialog);
}

} // namespace ui
