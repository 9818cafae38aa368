#pragma once
// The index test field editor apart from its widgets: its three entries (edit and new from
// the definition editor, stand-alone from definition mode), what load shows, the literal
// rule and OK. Tests drive it directly.
#include "desk/common/CodeChoice.h"
#include "desk/indexdefs/FieldEditorLogic.h"
#include "desk/server/clsIndexTestField.h"

namespace desk {

class frmIndexTestFieldEditLogic : public FieldEditorInputs {
public:
    void setIndexTestFieldCls(std::shared_ptr<clsIndexTestField> field)
    {
        field_ = std::move(field);
    }
    [[nodiscard]] std::shared_ptr<clsIndexTestField> IndexTestFieldCls() const { return field_; }
    // Index names to offer instead of the report profile's.
    void setIndexList(QStringList names) { IndexList_ = std::move(names); }
    void setLiteral(const QString& literal) { Literal_ = literal; }

    struct Form : FieldLoad {
        // The test type list, the stored type chosen (one the list lacks shown as unknown).
        CodeChoice type;
        QString literal;
        bool trueTest = true;
    };
    [[nodiscard]] Form Load();

    // The literal box and its label are offered for the literal test only: by the type
    // list's row, the loaded field's unknown type among them.
    [[nodiscard]] bool literalEnabled(int typeIndex) const;

    struct Entry : FieldEntry {
        int typeIndex = 0; // the type list's row
        QString literal;
        bool trueTest = true;
    };
    [[nodiscard]] FieldOkAnswer OK(const Entry& entry);

private:
    std::shared_ptr<clsIndexTestField> field_;
    std::optional<QStringList> IndexList_;
    QString Literal_;
    bool newField_ = false;
    bool comboShown_ = false;
    CodeChoice types_;
};

} // namespace desk
