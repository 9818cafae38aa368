#pragma once
// The index field editor apart from its widgets: its three entries (edit and new from the
// definition editor, stand-alone from definition mode), what load shows, the type and
// century rules and OK. Tests drive it directly.
#include "desk/common/CodeChoice.h"
#include "desk/indexdefs/FieldEditorLogic.h"
#include "desk/server/clsIndexField.h"

namespace desk {

class frmIndexFieldEditLogic : public FieldEditorInputs {
public:
    // The field to edit (written on a successful OK); absent: a new field.
    void setIndexFieldCls(std::shared_ptr<clsIndexField> field) { field_ = std::move(field); }
    [[nodiscard]] std::shared_ptr<clsIndexField> IndexFieldCls() const { return field_; }

    struct Form : FieldLoad {
        // The type list, the stored type chosen (one the list lacks shown as unknown).
        CodeChoice type;
        // 1, 2 or 3 (cross century).
        std::int32_t century = 3;
        bool sortAscending = true;
    };
    [[nodiscard]] Form Load();

    // The century options are offered for the types with a two-digit year: by the type list's
    // row, the loaded field's unknown type among them.
    [[nodiscard]] bool centuryEnabled(int typeIndex) const;

    struct Entry : FieldEntry {
        int typeIndex = 0; // the type list's row
        std::int32_t century = 3;
        bool sortAscending = true;
    };
    [[nodiscard]] FieldOkAnswer OK(const Entry& entry);

private:
    std::shared_ptr<clsIndexField> field_;
    bool newField_ = false;
    bool comboShown_ = false;
    // The types as loaded, and the century then shown: an untouched one stores the field's
    // date processing as loaded, whatever the options can show.
    CodeChoice types_;
    std::int32_t shownCentury_ = 0;
};

} // namespace desk
