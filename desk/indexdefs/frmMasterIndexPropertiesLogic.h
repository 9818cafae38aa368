#pragma once
// What the master index properties show, apart from their widgets: the name, the server
// and the number of master fields of one master index. Tests drive it directly.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <memory>
#include <optional>

namespace desk {

class clsServer;

class frmMasterIndexPropertiesLogic {
public:
    void setServer(std::shared_ptr<clsServer> server) { Server_ = std::move(server); }
    void setMasterIndex(const QString& name) { MasterIndex_ = name; }

    // Reads the definition; the box when the server has none of that name (the dialog
    // then opens all the same, its labels at their design captions).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Load();

    // Nothing when the label keeps its design caption.
    [[nodiscard]] const std::optional<QString>& MasterIndexName() const { return name_; }
    [[nodiscard]] const std::optional<QString>& ServerName() const { return server_; }
    [[nodiscard]] const std::optional<QString>& FieldCount() const { return fieldCount_; }

private:
    std::shared_ptr<clsServer> Server_;
    QString MasterIndex_;
    std::optional<QString> name_;
    std::optional<QString> server_;
    std::optional<QString> fieldCount_;
};

} // namespace desk
