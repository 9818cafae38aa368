#pragma once
// What the export field editor decides apart from its widgets: New mode when the caller
// hands it the names of the template's fields, Edit mode otherwise; what opening shows;
// the list of the field's test fields (numbered 0 to 4, the default one, 5, never listed)
// with New, Edit and Delete; the checks of OK and its writes into the field and its default
// test field; and Cancel, which in Edit mode puts the test fields back as they were at
// opening. Tests drive it directly.
#include "desk/common/CodeChoice.h"
#include "desk/export/ExportEditTexts.h"
#include "desk/export/ExportTestFieldRow.h"

#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

struct ExportFieldOpening {
    QString caption;
    std::int32_t helpContext = 0;
    bool newMode = false;
    ExportEditTexts texts;
    bool repeatData = false;
    // The type list, the stored column type its row (one the list lacks shown as unknown).
    CodeChoice type;
    // A field whose test fields could not be read whole: the box; OK then stores nothing.
    std::optional<ui::MessageBoxRequest> message;
};

// A test field command's next step: a box that ends it, or the test field to open the
// test field editor with (its name list given in New mode).
struct ExportTestFieldStep {
    std::optional<ui::MessageBoxRequest> message;
    ExportTestFieldHandle field;
    std::optional<QStringList> names;
};

class frmExportFieldEditLogic {
public:
    static constexpr int kMaxListed = 5;

    void setExportTemplateName(const QString& name) { ExportTemplateName_ = name; }
    void setExportFld(ExportFieldHandle field) { ExportFld_ = std::move(field); }
    // Given: New mode, and a new name must not be one of these. Nothing: Edit mode.
    void setExportFldList(std::optional<QStringList> names) { ExportFldList_ = std::move(names); }
    [[nodiscard]] const QString& ExportTemplateName() const { return ExportTemplateName_; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] bool changed() const { return changed_; }

    [[nodiscard]] ExportFieldOpening Load();
    // A key typed into the name, row, column or length box, refused ones too.
    void keyTyped() { changed_ = true; }

    [[nodiscard]] const std::vector<ExportTestFieldRow>& rows() const { return rows_; }
    [[nodiscard]] bool newTestEnabled() const { return rows_.size() < kMaxListed; }
    // The names handed to the test field editor: those of the listed test fields.
    [[nodiscard]] QStringList testFieldNames() const;

    // New: creates the test field under a temporary name.
    [[nodiscard]] ExportTestFieldStep NewTest();
    // After the test field editor: lists the accepted test field, or removes a cancelled one.
    void afterNewTest(bool ok);
    // Edit of the row at `index` (0-based).
    [[nodiscard]] ExportTestFieldStep EditTest(int index);
    void afterEditTest(bool ok);
    // Deletes the rows at the indexes and numbers the rest 0, 1, 2, ... in list order; a box
    // when a test field to renumber could not be fetched.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> DeleteTests(std::vector<int> indexes);

    // Checks the boxes and writes the field and its default test field; nothing when done.
    [[nodiscard]] std::optional<ExportEditRefusal> OK(const ExportEditTexts& texts,
                                                      bool repeatData);
    // Whether Cancel asks "Discard Changes?" first.
    [[nodiscard]] bool asksBeforeCancel() const { return changed_; }
    // The dialog ends without OK (Cancel or its close box); false when the test fields an
    // edited field opened with could not all be put back.
    [[nodiscard]] bool Cancelled();

private:
    // Deletes the test field under a name no other one holds, so an older namesake stays.
    // False when the test field could not be deleted.
    [[nodiscard]] bool deleteTest(const ExportTestFieldHandle& field);
    // A name no test field of the field holds; nothing when they could not be read.
    [[nodiscard]] std::optional<QString> unusedTestName() const;

    // A test field as it was at opening.
    struct HeldTest {
        std::int32_t number = 0, type = 0, line = 0, column = 0, width = 0;
        QString name, trueTest, value, level;
    };

    QString ExportTemplateName_;
    ExportFieldHandle ExportFld_;
    std::optional<QStringList> ExportFldList_;
    bool Ok_ = false;
    bool changed_ = false;
    bool testsTouched_ = false;
    // The test fields could not be read at loading: nothing is written at OK.
    bool readFailed_ = false;
    std::vector<ExportTestFieldRow> rows_;
    std::vector<HeldTest> atOpening_;
    // As Edit loaded them: a column type the list lacks goes back as stored, and while the
    // type is untouched so do the default test field's type and literal.
    CodeChoice types_;
    QString loadedColumnType_;
    QString loadedLevel_;
    ExportTestFieldHandle pending_;
    int editing_ = -1;
};

} // namespace desk
