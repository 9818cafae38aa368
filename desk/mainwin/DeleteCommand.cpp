#include "desk/mainwin/DeleteCommand.h"

#include "desk/common/AutomationText.h"
#include "desk/common/clsServer.h"
#include "platform/ui/MessageBox.h"

#include <exception>

namespace desk {

bool confirmDelete(QWidget* owner, const QString& question, const QString& title)
{
    return ui::MsgBox(question, ui::vbYesNo, title, owner) == ui::vbYes;
}

std::int32_t requestStatus(const clsServer* server, const ServerRequest& request)
{
    qvlink::IClient* client = server ? server->ServerConnection() : nullptr;
    if (!client) return -1;
    std::int32_t istat = -1;
    try {
        if (win::FAILED(request(*client, &istat))) return -1;
    } catch (const std::exception&) {
        return -1;
    }
    return istat;
}

bool deleteObject(QWidget* owner, const clsServer* server, const DeleteTexts& texts,
                  const ServerRequest& request)
{
    if (!confirmDelete(owner, texts.question, texts.title)) return false;
    if (requestStatus(server, request) >= 0) return true;
    ui::MsgBox(texts.failure, texts.failureStyle, QString(), owner);
    return false;
}

bool deleteNamed(QWidget* owner, const clsServer* server, const NamedDelete& kind,
                 const QString& name, const QString& asked)
{
    return deleteObject(
        owner, server,
        {QString::fromLatin1(kind.question) + (asked.isEmpty() ? name : asked) + u'?',
         QString::fromLatin1(kind.title), QString::fromLatin1(kind.failure) + name,
         ui::vbOKOnly | ui::vbExclamation},
        [&](qvlink::IClient& client, std::int32_t* istat) {
            return (client.*kind.request)(toBstr(name).get(), istat);
        });
}

} // namespace desk
