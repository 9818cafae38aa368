#pragma once
// The compose dialog of the dialog path: recipients, subject and body to edit, the
// attachments to see, and the mail server's password when the server wants a login.
// Send closes it only when the recipients can be used.
#include "platform/mail/Message.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ComposeDialog;
}

namespace mail {

class ComposeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ComposeDialog(QWidget* owner = nullptr);
    ~ComposeDialog() override;

    // Fills the fields; the password row shows only when `askPassword`.
    void load(const Message& draft, bool askPassword, const QString& password);
    // The draft with what the user typed.
    Message message() const;
    QString password() const;
    // Why Send cannot close the dialog yet, or an empty text.
    QString problem() const;

private:
    void send();

    std::unique_ptr<Ui::ComposeDialog> ui_;
    Message draft_;
    bool askPassword_ = false;
};

} // namespace mail
