#pragma once
// The index field editor apart from its widgets: its three entries (edit and new from the
// definition editor, stand-alone from definition mode), what load shows, the type and
// century rules and OK. Tests drive it directly.
#include "desk/indexdefs/FieldEditorLogic.h"
#include "desk/indexdefs/clsIndexField.h"

namespace desk {

class frmIndexFieldEditLogic : public FieldEditorInputs {
public:
    // The field to edit (written on a successful OK); absent: a new field.
    void setIndexFieldCls(std::shared_ptr<clsIndexField> field) { field_ = std::move(field); }
    [[nodiscard]] std::shared_ptr<clsIndexField> IndexFieldCls() const { return field_; }

    struct Form : FieldLoad {
        int typeIndex = 0;
        // 1, 2 or 3 (cross century).
        std::int32_t century = 3;
        bool sortAscending = true;
    };
    [[nodiscard]] Form Load();

    // The century options are offered for the types with a two-digit year.
    [[nodiscard]] static bool centuryEnabled(int typeIndex);

    struct Entry : FieldEntry {
        int typeIndex = 0;
        std::int32_t century = 3;
        bool sortAscending = true;
    };
    [[nodiscard]] FieldOkAnswer OK(const Entry& entry);

private:
    std::shared_ptr<clsIndexField> field_;
    bool newField_ = false;
    bool comboShown_ = false;
};

} // namespace desk
