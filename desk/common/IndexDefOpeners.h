#pragma once
// The index definition dialogs as definition mode opens them (installed by desk/app). Each
// works on the report profile being defined and answers Ok; nothing reaches the server until
// the profile is stored.
#include "desk/common/Opener.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace desk {

// What the administrator selected on the sample page, which presets a new field.
struct PageSelection {
    QString text;
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t length = 0;
    bool detailLine = false;
};

struct IndexFieldEntryRequest {
    QWidget* owner = nullptr;
    com::ComPtr<qvlink::IReportProfile> profile{};
    std::optional<PageSelection> selection{};
};

// The definitions dialog over the profile's index definitions.
Opener<bool(QWidget*, const com::ComPtr<qvlink::IReportProfile>&)>& indexDefinitionsDialog();
// A new index field or test field for the selection, filed into an index of the profile.
Opener<bool(const IndexFieldEntryRequest&)>& indexFieldDialog();
Opener<bool(const IndexFieldEntryRequest&)>& indexTestFieldDialog();

} // namespace desk
