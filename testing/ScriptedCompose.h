#pragma once
// A scripted user of the mail compose dialog: a responder for ScriptedModalDialogs that
// notes what the dialog showed, types the given fields and presses Send or Cancel. It
// finds the fields by their object names, so it works on the dialog as a user would.
#include "testing/ScriptedDialogs.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qvtest {

struct ComposeInput {
    std::optional<QString> to = {};
    std::optional<QString> cc = {};
    std::optional<QString> subject = {};
    std::optional<QString> body = {};
    std::optional<QString> password = {};
    bool send = true; // false presses Cancel
};

struct ComposeShown {
    QString to, cc, subject, body, password, problem;
    QStringList attachments;
    bool passwordAsked = false;
    int result = -1; // what the dialog returned
};

ScriptedModalDialogs::Responder composeResponder(ComposeInput input,
                                                 std::shared_ptr<ComposeShown> shown = {});

} // namespace qvtest
