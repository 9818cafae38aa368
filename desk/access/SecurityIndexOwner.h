#pragma once
// The owner of security indexes: a user or a page access group, named by the property that
// set it; and the key a security index of an owner is filed under.
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

struct SecurityIndexOwner {
    QString userID;
    QString securityGroup;

    [[nodiscard]] bool isGroup() const { return !securityGroup.isEmpty(); }
    [[nodiscard]] const QString& name() const { return isGroup() ? securityGroup : userID; }
    [[nodiscard]] QString label() const
    {
        return isGroup() ? QStringLiteral("Data Access Group:") : QStringLiteral("User ID:");
    }
    // The caller's fault in naming the owner (none, or both), as the box that closes the
    // dialog; nothing when exactly one is named.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> refused() const;
};

// What opening an owner's dialog shows; `close` ends the dialog after the box.
struct OwnerOpening {
    std::optional<ui::MessageBoxRequest> message;
    bool close = false;
    QString ownerLabel;
    QString owner;
};

// The report profile name, ":" and the index number in decimal, nothing added or trimmed.
[[nodiscard]] inline QString securityIndexKey(const QString& report, std::int32_t number)
{
    return report + u':' + QString::number(number);
}

} // namespace desk
