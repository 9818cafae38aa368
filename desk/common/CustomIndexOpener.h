#pragma once
// The custom index window as the main window opens it (installed by desk/search): the
// window loads with the server, the custom index's description and its script, and stays
// open modeless over its owner; a window whose loading failed has shown its box and is gone.
#include "desk/common/Opener.h"

#include <QString>

#include <memory>

class QWidget;

namespace desk {

class clsServer;

struct CustomIndexRequest {
    QWidget* owner = nullptr;
    std::shared_ptr<clsServer> server{};
    QString description{};
    QString script{};
};

Opener<void(const CustomIndexRequest&)>& customIndexWindow();

} // namespace desk
