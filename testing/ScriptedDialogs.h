#pragma once
// Common dialogs and modal dialogs for tests, answered from queues of responders. A
// dialog with no responder queued fails the test and is cancelled; responders still
// queued when the service goes fail the test too.
#include "platform/ui/CommonDialog.h"
#include "platform/ui/ModalDialog.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace qvtest {

class ScriptedCommonDialogs : public ui::CommonDialogService {
public:
    // Gets the dialog's preset properties; writes results and returns true for OK.
    using Responder = std::function<bool(ui::CommonDialogData&)>;
    struct Shown {
        ui::CommonDialogKind kind;
        ui::CommonDialogData data; // as the caller preset it
    };

    ~ScriptedCommonDialogs() override;
    ScriptedCommonDialogs& respond(ui::CommonDialogKind kind, Responder responder);
    ScriptedCommonDialogs& cancel(ui::CommonDialogKind kind);
    // An open or save dialog that returns this file name.
    ScriptedCommonDialogs& chooseFile(ui::CommonDialogKind kind, const QString& fileName);

    bool show(ui::CommonDialogKind kind, ui::CommonDialogData& data, QWidget* owner) override;
    const std::vector<Shown>& shown() const { return shown_; }

private:
    struct Entry {
        ui::CommonDialogKind kind;
        Responder responder;
    };
    std::deque<Entry> entries_;
    std::vector<Shown> shown_;
};

class ScriptedModalDialogs : public ui::ModalDialogRunner {
public:
    // Works the dialog (sets fields, clicks buttons) and returns its result.
    using Responder = std::function<int(QDialog&)>;

    ~ScriptedModalDialogs() override;
    ScriptedModalDialogs& respond(Responder responder);
    int run(QDialog& dialog) override;
    // objectName of each dialog run, in order.
    const std::vector<QString>& shown() const { return shown_; }

private:
    std::deque<Responder> responders_;
    std::vector<QString> shown_;
};

} // namespace qvtest
