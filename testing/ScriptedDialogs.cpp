/*
 * Answers common and modal dialogs from first-in, first-out queues that the test fills beforehand.
 * Each call is logged first, then takes the front responder, which works on the caller's data or
 * dialog directly. An empty queue adds a failure and cancels, and the destructors report
 * leftovers.
 */
#include "testing/ScriptedDialogs.h"

#include <QDialog>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qvtest {

ScriptedCommonDialogs::~ScriptedCommonDialogs()
{
    EXPECT_TRUE(entries_.empty()) << entries_.size() << " common dialog responder(s) never used";
}

ScriptedCommonDialogs& ScriptedCommonDialogs::respond(ui::CommonDialogKind kind,
                                                      Responder responder)
{
    entries_.push_back({kind, std::move(responder)});
    return *this;
}

ScriptedCommonDialogs& ScriptedCommonDialogs::cancel(ui::CommonDialogKind kind)
{
    return respond(kind, [](ui::CommonDialogData&) { return false; });
}

ScriptedCommonDialogs& ScriptedCommonDialogs::chooseFile(ui::CommonDialogKind kind,
                                                         const QString& fileName)
{
    return respond(kind, [fileName](ui::CommonDialogData& data) {
        data.FileName = fileName;
        data.FileNames = {fileName};
        data.FileTitle = QFileInfo(fileName).fileName();
        return true;
    });
}

bool ScriptedCommonDialogs::show(ui::CommonDialogKind kind, ui::CommonDialogData& data, QWidget*)
{
    // Copied before the responder runs, so the log keeps the presets and not the results.
    shown_.push_back({kind, data});
    if (entries_.empty()) {
        ADD_FAILURE() << "unexpected common dialog of kind " << static_cast<int>(kind);
        return false;
    }
    // Taken off the queue before it is called, so a responder that causes another dialog finds the
    // next entry at the front.
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    // A mismatch is a non-fatal failure: the entry is used up and its responder still answers.
    EXPECT_EQ(static_cast<int>(entry.kind), static_cast<int>(kind))
        << "common dialog of another kind";
    return entry.responder(data);
}

ScriptedModalDialogs::~ScriptedModalDialogs()
{
    EXPECT_TRUE(responders_.empty())
        << responders_.size() << " modal dialog responder(s) never used";
}

ScriptedModalDialogs& ScriptedModalDialogs::respond(Responder responder)
{
    responders_.push_back(std::move(responder));
    return *this;
}

int ScriptedModalDialogs::run(QDialog& dialog)
{
    shown_.push_back(dialog.objectName());
    if (responders_.empty()) {
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog.objectName().toStdString() << "\" ("
                      << dialog.windowTitle().toStdString() << ")";
        return QDialog::Rejected;
    }
    Responder responder = std::move(responders_.front());
    // Removed before the call, as a responder may click something that runs a further modal
    // dialog, which must get the next responder.
    responders_.pop_front();
    return responder(dialog);
}

} // namespace qvtest
