#pragma once
// What the export template definition dialog decides apart from its widgets: its mode
// (New, Copy or Edit, from the template's Description), what opening shows, the field list
// with New, Edit, Delete and the moves, the checks of OK and Save and their writes into the
// template, and what Cancel asks. Field changes go into the template at once; only Save
// stores it. Tests drive it directly.
#include "desk/export/ExportValues.h"
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/ExportOpeners.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

enum class ExportTemplateMode { New, Copy, Edit };

// The settings boxes of the dialog.
struct ExportTemplateSettings {
    QString name; // the name box (New and Copy mode)
    QString directory;
    QString extension;
    bool headings = true;
    bool collapse = false;
    bool noSeparator = false;
    QString separator = QStringLiteral(",");
    int quote = 0; // 0 don't quote, 1 quote all fields, 2 quote character fields
    QString quoteChar = QStringLiteral("\"");
};

struct ExportTemplateOpening {
    ExportTemplateMode mode = ExportTemplateMode::Edit;
    QString caption;
    std::int32_t helpContext = 0;
    QString shownName; // the label of Edit mode
    ExportTemplateSettings settings;
    bool saveEnabled = true;
    bool okEnabled = true;
    // A template whose fields could not be read whole: the box, and nothing may be stored.
    std::optional<ui::MessageBoxRequest> message;
    // The template's settings could not be read: the dialog does not open, and this box tells
    // why. Its boxes would show values the server did not give, and OK or Save would store
    // them.
    std::optional<ui::MessageBoxRequest> unread;
};

// One row of the field list and the field number it stands for.
struct ExportFieldRow {
    std::int32_t number = 0;
    // "Field Name", "Row", "Column", "Length", "Level", "Type", "Repeat Data", "Ord".
    QStringList cells;
};

// A field command's next step: a box that ends it, or the field to open the field editor
// with (its name list given in New mode).
struct ExportFieldStep {
    std::optional<ui::MessageBoxRequest> message;
    ExportFieldHandle field;
    std::optional<QStringList> names;
};

// A field moved up or down: the row's index afterwards, or the box that tells why it did not
// move (neither when there was nothing to move).
struct ExportFieldMove {
    std::optional<int> row;
    std::optional<ui::MessageBoxRequest> message;
};

// Which box an apply that stops sends the focus to.
enum class ExportTemplateBox { Name, Separator, Quote };

struct ExportTemplateRefusal {
    ui::MessageBoxRequest message;
    std::optional<ExportTemplateBox> focus;
};

class frmExportTemplateDefLogic {
public:
    void setRptVersion(ReportVersionHandle version) { RptVersion_ = std::move(version); }
    void setExpTemplate(ExportTemplateHandle t) { ExpTemplate_ = std::move(t); }
    // What the caller knows of the template (set before Load): Save compares the server's
    // template against what the caller read, so that the caller's own changes count as this
    // dialog's; one never stored is stored as new.
    void setBase(ExportTemplateDefBase base) { base_ = std::move(base); }
    [[nodiscard]] const ExportTemplateDefBase& base() const { return base_; }
    // The object Save stored, once it has.
    [[nodiscard]] const ExportTemplateHandle& stored() const { return stored_; }
    // Whether what Save stored is one another client had deleted, created again.
    [[nodiscard]] bool recreated() const { return recreated_; }
    // The directory a new template starts with: the user's home directory unless set.
    void setHomeDirectory(const QString& directory) { home_ = directory; }
    [[nodiscard]] const ExportTemplateHandle& ExpTemplate() const { return ExpTemplate_; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] bool Save() const { return Save_; }
    [[nodiscard]] bool Cancel() const { return Cancel_; }
    [[nodiscard]] bool changed() const { return changed_; }
    [[nodiscard]] ExportTemplateMode mode() const { return mode_; }
    [[nodiscard]] bool saveEnabled() const { return saveEnabled_; }
    // The template's Description as loaded, or as this dialog last wrote it: the name the
    // field editor shows, and the one Save stored it under.
    [[nodiscard]] const QString& templateName() const { return description_; }
    // The version the dialog works in, whose connection the field editor's failure boxes
    // report on.
    [[nodiscard]] const ReportVersionHandle& RptVersion() const { return RptVersion_; }

    [[nodiscard]] ExportTemplateOpening Load();
    [[nodiscard]] const std::vector<ExportFieldRow>& rows() const { return rows_; }
    [[nodiscard]] QStringList fieldNames() const;

    // No Separator or a quotation option clicked (after opening): a change.
    void settingClicked() { changed_ = true; }
    // The directory box's text after it is left: a "/" appended unless it ends in "/" or
    // "\"; an empty box stays empty.
    [[nodiscard]] static QString directoryLeft(const QString& text);
    // The extension box left: its text is written into the template at once; a box when it
    // could not be.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> extensionLeft(const QString& text);

    [[nodiscard]] ExportFieldStep NewField();
    // After the field editor. A box when the field could not be read for its row: the list
    // then no longer shows the fields whole, and OK and Save store nothing. A box too when a
    // field whose editor was cancelled could not be taken off again: it stays in the list.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> afterNewField(bool ok);
    [[nodiscard]] ExportFieldStep EditField(int index);
    // As afterNewField; the row the field had stays shown when it cannot be read again.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> afterEditField(bool ok);
    // Deletes the rows at the indexes and numbers the rest 0, 1, 2, ... in list order; a box
    // when a field could not be deleted, or the rest not numbered (they then keep the numbers
    // they had, and a new field, OK or Save numbers them first).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> DeleteFields(std::vector<int> indexes);
    // Exchanges the numbers of the row and its neighbour, both or neither.
    [[nodiscard]] ExportFieldMove MoveUp(int index);
    [[nodiscard]] ExportFieldMove MoveDown(int index);

    [[nodiscard]] std::optional<ExportTemplateRefusal> OK(const ExportTemplateSettings& s);
    // Applies and stores; the box to show either way (success is shown too), none when the
    // user said No or Cancel to a question below. `Save()` tells whether the dialog hides. The
    // template is read again first: in Edit mode only this dialog's changes go over what the
    // server holds now (its fields travel whole); a template another client deleted is created
    // again, and one never stored replaces one another session stored under its name since,
    // only as the user answers the questions the one `setAsk` gives asks.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    SaveTemplate(const ExportTemplateSettings& s, std::optional<ExportTemplateBox>* focus);
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    // Whether Cancel (or the close box) asks "Discard Changes?" first.
    [[nodiscard]] bool asksBeforeCancel() const { return changed_; }
    // The dialog ends by Cancel or its close box (after the question, when asked).
    void Cancelled() { Cancel_ = changed_; }

private:
    // The connections the dialog's calls go over: the logon's and the version's.
    [[nodiscard]] CallRoute route() const;
    [[nodiscard]] std::optional<ExportTemplateRefusal> apply(const ExportTemplateSettings& s);
    [[nodiscard]] ServerValue<ExportFieldHandle> field(std::int32_t number) const;
    // The first call that failed when the field could not be deleted.
    [[nodiscard]] ServerResult deleteField(const ExportFieldHandle& field);
    [[nodiscard]] ExportFieldMove move(int index, int by);
    // Gives the fields their numbers whole or not at all; a box when they could not be given.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    numberFields(const std::vector<std::pair<ExportFieldHandle, std::int32_t>>& numbers);
    // Numbers the listed fields 0, 1, 2, ... after a delete, whole or not at all; a box when
    // they could not be numbered.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> renumberFields();
    void sortRows();
    // The row of a field as it reads now; a box, and the list no longer whole, when it cannot
    // be read.
    [[nodiscard]] std::optional<ui::MessageBoxRequest>
    readRow(const ExportFieldHandle& field, ExportFieldRow& row, const ExportFieldRow* previous);

    ReportVersionHandle RptVersion_;
    ExportTemplateHandle ExpTemplate_;
    ExportTemplateHandle stored_;
    ExportTemplateDefBase base_;
    QString description_;
    // Why the list does not show the template's fields whole: OK and Save show this box.
    std::optional<ui::MessageBoxRequest> fieldsUnread_;
    QString home_;
    ExportTemplateMode mode_ = ExportTemplateMode::Edit;
    bool Ok_ = false;
    bool Save_ = false;
    bool Cancel_ = false;
    bool changed_ = false;
    bool saveEnabled_ = true;
    bool recreated_ = false;
    // Fields were deleted and the rest are not numbered 0, 1, 2, ... yet.
    bool renumber_ = false;
    std::vector<ExportFieldRow> rows_;
    ExportFieldHandle pending_;
    int editing_ = -1;
    // The template's values as loaded (Edit mode).
    StoredValues loaded_;
    // The options as opening showed them, beside the template's values behind them (Edit and
    // Copy mode): an option left as shown is written back as the template had it, also a
    // value the option cannot show.
    struct Opened {
        ExportTemplateSettings shown;
        ExportTemplateValues loaded;
    };
    std::optional<Opened> opened_;
    Ask ask_ = askingOver(nullptr);
};

// The cells of a field's row as read; a type outside the table keeps `previous`'s cell.
[[nodiscard]] ExportFieldRow exportFieldRow(const ExportFieldValues& field,
                                            const ExportFieldRow* previous = nullptr);

} // namespace desk
