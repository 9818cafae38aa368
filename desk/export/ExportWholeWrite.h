#pragma once
// The writes of an editor's OK into its field and test field, whole or not at all: each write
// keeps the value it replaces, and one that fails puts back those made before it, so that the
// objects hold the whole edit or what they held before OK. A template stored later then never
// carries half an edit the user was told had failed.
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/ServerResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace desk {

class ExportWholeWrite {
public:
    // Each does nothing once a write has failed.
    void text(const ExportFieldHandle& object, ExportFieldText which, const QString& value);
    void number(const ExportFieldHandle& object, ExportFieldNumber which, std::int32_t value);
    void text(const ExportTestFieldHandle& object, ExportTestFieldText which, const QString& value);
    void number(const ExportTestFieldHandle& object, ExportTestFieldNumber which,
                std::int32_t value);

    // Answered when every write went through. Else the first read or write that failed,
    // after the writes made before it were put back, last first; `putBack` tells whether
    // they all were.
    [[nodiscard]] ServerResult finish();
    [[nodiscard]] bool putBack() const { return putBack_; }

private:
    template <class Handle, class Which, class T>
    void write(const Handle& object, Which which, const T& value);

    std::vector<std::function<bool()>> undo_;
    std::optional<ServerResult> failed_;
    bool putBack_ = true;
};

} // namespace desk
