#pragma once
// One mail message as the caller drafts it: the compose dialog may still change the
// recipients, subject and body, never the attachments.
#include <QString>
#include <QStringList>

namespace mail {

struct Message {
    QStringList to;
    QStringList cc;
    QString subject;
    QString body;
    QStringList attachments; // local file paths, in the order they are attached
};

} // namespace mail
