#pragma once
// The index definition dialogs as definition mode opens them (installed by desk/app). Each
// works on the report profile being defined and answers Ok; nothing reaches the server until
// the profile is stored. And the master index dialogs the main window opens.
#include "desk/common/Opener.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace desk {

class clsServer;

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
    ReportProfileHandle profile{};
    std::optional<PageSelection> selection{};
};

// The definitions dialog over the profile's index definitions; true when it ended with OK
// and wrote a change into the profile (an OK with nothing pending answers false).
Opener<bool(QWidget*, const ReportProfileHandle&)>& indexDefinitionsDialog();
// A new index field or test field for the selection, filed into an index of the profile.
Opener<bool(const IndexFieldEntryRequest&)>& indexFieldDialog();
Opener<bool(const IndexFieldEntryRequest&)>& indexTestFieldDialog();

// The master index definition editor over the definition, modal over `owner`; it stores the
// definition itself when the user saves it.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server,
            const MasterIndexDefHandle& definition)>&
masterIndexDefinitionDialog();
// The read-only properties of the master index of that name.
Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name)>&
masterIndexPropertiesDialog();

} // namespace desk
