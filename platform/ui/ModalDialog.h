#pragma once
// Modal dialogs run through one replaceable runner, so that tests drive a form's
// dialogs (fill fields, press buttons) without a nested event loop waiting for a user.
#include "platform/ui/Service.h"

class QDialog;

namespace ui {

class ModalDialogRunner : public Service<ModalDialogRunner> {
public:
    // Shows `dialog` modal and returns its result (QDialog::Accepted or Rejected).
    virtual int run(QDialog& dialog) = 0;
};
template <> ServiceSlot<ModalDialogRunner>& Service<ModalDialogRunner>::slot();

int runModal(QDialog& dialog);

} // namespace ui
