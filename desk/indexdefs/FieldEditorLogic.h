#pragma once
// What the index field editor and the index test field editor share apart from their
// widgets: the inputs their three entries set, the index names of the stand-alone entry,
// OK's checks of name, index, row, column and length, and the stand-alone filing of the
// new record into the chosen definition of the report profile.
#include "desk/indexdefs/IndexCodes.h"
#include "desk/indexdefs/clsIndexDef.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace desk {

// What the user entered; the kind's own controls are read by the kind.
struct FieldEntry {
    QString name;
    QString indexName; // the combo's text
    QString row;
    QString column;
    QString length;
    bool detail = false;
};

enum class FieldFocus { None, Name, IndexCombo, Row, Column, Length, Literal };

struct FieldOkAnswer {
    std::optional<ui::MessageBoxRequest> box;
    FieldFocus focus = FieldFocus::None;
};

// What load shows of the shared controls.
struct FieldLoad {
    // The dialog closes without being shown (after the box, when there is one).
    bool close = false;
    std::optional<ui::MessageBoxRequest> box;
    QString caption;
    bool comboShown = false;
    QStringList indexNames;
    QString indexLabel;
    FieldEntry entry;
};

class FieldEditorInputs {
public:
    void setFieldList(QStringList names) { FieldList_ = std::move(names); }
    void setIndexName(const QString& name) { IndexName_ = name; }
    void setReportProfile(ReportProfileHandle profile) { ReportProfile_ = std::move(profile); }
    void setFieldName(const QString& name) { FieldName_ = name; }
    void setLevel(const QString& level) { Level_ = level; }
    void setRow(std::int32_t row) { Row_ = row; }
    void setColumn(std::int32_t column) { Column_ = column; }
    void setLength(std::int32_t length) { Length_ = length; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    void Cancel() { Ok_ = false; }

protected:
    // The profile's index names in its order; an automation error while they are read
    // ends the list there, so a broken profile gives a short list rather than a crash.
    // Nothing when the profile's definitions could not all be read; the editor then closes
    // with `unreadIndexNamesBox`.
    [[nodiscard]] std::optional<QStringList> profileIndexNames() const;
    [[nodiscard]] static ui::MessageBoxRequest unreadIndexNamesBox();
    // The preset placement of a new record, the name cut to the box's 30 characters.
    [[nodiscard]] FieldEntry presetEntry() const;

    std::optional<QStringList> FieldList_;
    std::optional<QString> IndexName_;
    ReportProfileHandle ReportProfile_;
    QString FieldName_;
    QString Level_;
    std::int32_t Row_ = 0;
    std::int32_t Column_ = 0;
    std::int32_t Length_ = 0;
    bool Ok_ = false;
};

// The texts and the largest value of one kind of record.
struct FieldKind {
    const char* nameRequired;
    const char* nameUnique;
    const char* rowRequired;
    std::int32_t largest;
    // The stand-alone entry checks the name and counts the order number against the chosen
    // definition's test fields rather than its fields.
    bool testFields;
};

// OK's shared checks and the stand-alone definition they load. `definition` is set for the
// stand-alone entry (the caller set no field list): the profile's definition of the chosen
// name, loaded or new (`existing` tells).
struct FieldChecks {
    FieldOkAnswer answer;
    std::shared_ptr<clsIndexDef> definition;
    bool existing = false;
    QStringList names;
    // The order number a new record takes: after the highest of its index's records, so
    // that stored numbers with a gap (1 and 3) never give a new one a number in use.
    std::int32_t nextOrder = 1;
    std::int32_t row = 0;
    bool rowInRange = false;
    std::int32_t column = 0;
    std::int32_t length = 0;
};

[[nodiscard]] FieldChecks checkFieldEntry(const FieldKind& kind, const FieldEntry& entry,
                                          bool standAlone, const QStringList& fieldList,
                                          const ReportProfileHandle& profile,
                                          const QString* editedName);

// Writes what both kinds of record take from the shared controls: the name, the order
// number of a new record (after the ones of its index), the combo's index name when it was
// shown, the level and the place (a row out of range leaves the record's row as it was).
template <class Record>
void writePlacement(Record& record, const FieldEntry& entry, const FieldChecks& checks,
                    bool newRecord, bool comboShown)
{
    record.FieldName = entry.name;
    if (newRecord) record.OrderNumber = checks.nextOrder;
    if (comboShown)
        record.IndexName =
            checks.definition ? checks.definition->IndexName : entry.indexName.trimmed();
    // A stored level the options cannot show (neither P nor D) stays while the option shown
    // for it is kept.
    if (newRecord || entry.detail != indexcodes::isDetail(record.Level))
        record.Level = entry.detail ? QStringLiteral("D") : QStringLiteral("P");
    if (checks.rowInRange) record.Row = checks.row;
    record.Column = checks.column;
    record.Length = checks.length;
}

// Files the record into the stand-alone definition and writes the definition into the
// profile: Add for an index the profile does not hold, else Update. A detail record makes
// the definition detail-level and so no security index. The box tells of a refused write,
// also of a record `addRecord` could not file.
[[nodiscard]] std::optional<ui::MessageBoxRequest>
fileStandAlone(clsIndexDef& definition, bool existing, const ReportProfileHandle& profile,
               const QString& level, const std::function<bool(clsIndexDef&)>& addRecord);

} // namespace desk
