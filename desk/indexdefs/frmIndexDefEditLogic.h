#pragma once
// The index definition editor apart from its widgets: the working copy of one definition,
// the rows of its field and test field lists, the index level and security-index rule, the
// buttons' rules and the checks of OK. Tests drive it directly.
#include "desk/indexdefs/FieldRows.h"
#include "desk/indexdefs/clsIndexDef.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace desk {

class frmIndexDefEditLogic {
public:
    using Cells = std::array<QString, 8>;
    using Rows = std::set<int>;

    // The definition to edit; the editor holds a deep copy.
    void setIndexCls(const clsIndexDef& definition);
    // The names of the listed definitions, for a new index.
    void setIndexList(QStringList names) { IndexList_ = std::move(names); }

    struct LoadAnswer {
        // Shown, and the dialog closes, when neither input was given.
        std::optional<ui::MessageBoxRequest> box;
        QString caption;
        // A new index: the name box; an existing one: the name label.
        bool newIndex = false;
        QString nameLabel;
    };
    [[nodiscard]] LoadAnswer Load();

    // The working copy; nothing after Cancel.
    [[nodiscard]] std::shared_ptr<clsIndexDef> IndexCls() const { return IndexCls_; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    // Whether the user changed anything: a definition only looked at is no edit, and goes back
    // as loaded (a type or a flag the dialog would not make, kept).
    [[nodiscard]] bool changed() const
    {
        return newIndex_ || touched_ || securityChecked_ != loadedSecurity_;
    }
    void Cancel();

    [[nodiscard]] static Cells ShowIndexFieldRow(const clsIndexField& field);
    [[nodiscard]] static Cells ShowTestFieldRow(const clsIndexTestField& field);
    [[nodiscard]] const FieldRows<clsIndexField>& fieldRows() const { return fields_; }
    [[nodiscard]] const FieldRows<clsIndexTestField>& testRows() const { return tests_; }

    [[nodiscard]] bool securityChecked() const { return securityChecked_; }
    [[nodiscard]] bool securityEnabled() const { return securityEnabled_; }
    void setSecurityChecked(bool checked) { securityChecked_ = checked; }

    struct Buttons {
        bool moveUp = false;
        bool moveDown = false;
        bool remove = false;
        bool edit = false;
    };
    // The rule of the buttons beside a list with these rows selected.
    [[nodiscard]] static Buttons buttonsFor(const Rows& selected, int rowCount);

    // New: the box refusing another field when the index holds as many as it takes.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> newFieldRefusal() const;
    [[nodiscard]] std::optional<ui::MessageBoxRequest> newTestFieldRefusal() const;
    // The names the field editors check a name against.
    [[nodiscard]] QStringList fieldNames() const;
    [[nodiscard]] QStringList testFieldNames() const;
    // A field or test field the editor made; false when its name is taken.
    bool addField(std::shared_ptr<clsIndexField> field);
    bool addTestField(std::shared_ptr<clsIndexTestField> field);
    // After the editor changed the row's record (its old name given).
    void fieldEdited(int row, const QString& oldName);
    void testFieldEdited(int row, const QString& oldName);
    void deleteFields(const Rows& selected);
    void deleteTestFields(const Rows& selected);
    [[nodiscard]] Rows moveFieldsUp(const Rows& selected)
    {
        touched_ = true;
        return fields_.moveUp(selected);
    }
    [[nodiscard]] Rows moveFieldsDown(const Rows& selected)
    {
        touched_ = true;
        return fields_.moveDown(selected);
    }
    [[nodiscard]] Rows moveTestsUp(const Rows& selected)
    {
        touched_ = true;
        return tests_.moveUp(selected);
    }
    [[nodiscard]] Rows moveTestsDown(const Rows& selected)
    {
        touched_ = true;
        return tests_.moveDown(selected);
    }

    enum class Focus { None, IndexName, NewField };
    struct OkAnswer {
        std::optional<ui::MessageBoxRequest> box;
        Focus focus = Focus::None;
    };
    // OK with the name box's text (a new index); Ok() tells whether it passed.
    [[nodiscard]] OkAnswer OK(const QString& nameText);

private:
    // The level the fields make the index.
    [[nodiscard]] bool detailFields() const;
    // After a change of the fields: the level they make, and no security index at detail level.
    void ApplyIndexLevel();

    std::shared_ptr<clsIndexDef> IndexCls_;
    std::optional<QStringList> IndexList_;
    bool newIndex_ = false;
    FieldRows<clsIndexField> fields_;
    FieldRows<clsIndexTestField> tests_;
    bool securityChecked_ = false;
    bool loadedSecurity_ = false;
    bool securityEnabled_ = true;
    // The fields or test fields were added, edited, deleted or moved.
    bool touched_ = false;
    bool Ok_ = false;
};

} // namespace desk
