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
#include "desk/export/ExportValues.h"
#include "desk/server/FailureBox.h"

#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace desk {

class clsServer;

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
    // The field itself could not be read: the dialog does not open, and this box tells why.
    // Its boxes would show values the server did not give, and OK would store them.
    std::optional<ui::MessageBoxRequest> unread;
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
    // The version whose template holds the field: its connection is the one a failure's box
    // reports on.
    void setRptVersion(ReportVersionHandle version) { RptVersion_ = std::move(version); }
    // The logon the version was opened under: a failure's box says when it is lost.
    void setLogon(std::shared_ptr<clsServer> logon) { logon_ = std::move(logon); }
    [[nodiscard]] const std::shared_ptr<clsServer>& logon() const { return logon_; }
    [[nodiscard]] const ReportVersionHandle& RptVersion() const { return RptVersion_; }
    [[nodiscard]] const QString& ExportTemplateName() const { return ExportTemplateName_; }
    [[nodiscard]] bool Ok() const { return Ok_; }
    [[nodiscard]] bool changed() const { return changed_; }

    [[nodiscard]] ExportFieldOpening Load();
    // A key typed into the name, row, column or length box, refused ones too.
    void keyTyped() { changed_ = true; }

    [[nodiscard]] const std::vector<ExportTestFieldRow>& rows() const { return rows_; }
    // Off while the list does not show the field's test fields whole: a test field added then
    // could not be taken back by Cancel as it was.
    [[nodiscard]] bool newTestEnabled() const { return !testsUnread_ && rows_.size() < kMaxListed; }
    // The names handed to the test field editor: those of the listed test fields.
    [[nodiscard]] QStringList testFieldNames() const;

    // New: creates the test field under a temporary name.
    [[nodiscard]] ExportTestFieldStep NewTest();
    // After the test field editor: lists the accepted test field, or removes a cancelled one.
    // A box when the test field could not be read for its row: the list then no longer shows
    // the test fields whole, and OK stores nothing.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> afterNewTest(bool ok);
    // Edit of the row at `index` (0-based).
    [[nodiscard]] ExportTestFieldStep EditTest(int index);
    // As afterNewTest; the row the test field had stays shown when it cannot be read again.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> afterEditTest(bool ok);
    // Deletes the rows at the indexes and numbers the rest 0, 1, 2, ... in list order; a box
    // when a test field could not be deleted, or the rest not numbered (they then keep the
    // numbers they had, and a new test field or OK numbers them first).
    [[nodiscard]] std::optional<ui::MessageBoxRequest> DeleteTests(std::vector<int> indexes);

    // Checks the boxes and writes the field and its default test field; nothing when done.
    [[nodiscard]] std::optional<ExportEditRefusal> OK(const ExportEditTexts& texts,
                                                      bool repeatData);
    // Whether Cancel asks "Discard Changes?" first.
    [[nodiscard]] bool asksBeforeCancel() const { return changed_; }
    // The dialog ends without OK (Cancel or its close box); a box when the test fields an
    // edited field opened with could not all be put back.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Cancelled();
    // Whether the dialog leaves an edited field other than it opened: stored by OK, written in
    // part by an OK whose writes could not all be put back, or with test fields Cancel could
    // not all put back. The window holding the template then counts it changed, so that it is
    // not stored unseen nor taken for the one stored; a new field goes whole anyway.
    [[nodiscard]] bool leftChanged() const
    {
        return Ok_ || (!ExportFldList_ && (partWritten_ || testsTouched_));
    }

private:
    // Deletes the test field under a name no other one holds, so an older namesake stays;
    // the first call that failed when it could not be deleted.
    [[nodiscard]] ServerResult deleteTest(const ExportTestFieldHandle& field);
    // Puts the test fields back as they were at opening; the first call that failed.
    [[nodiscard]] ServerResult restoreTests();
    // A name no test field of the field holds; the failure when they could not be read.
    [[nodiscard]] ServerValue<QString> unusedTestName() const;
    // The connection the dialog's calls go over: the version's.
    [[nodiscard]] CallRoute route() const;
    // The row of a test field as it reads now; a box, and the list no longer whole, when it
    // cannot be read.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> readRow(const ExportTestFieldHandle& field,
                                                               ExportTestFieldRow& row,
                                                               const ExportTestFieldRow* previous);
    void testsNotWhole(ui::MessageBoxRequest box);
    // Numbers the listed test fields 0, 1, 2, ... after a delete, whole or not at all; a box
    // when they could not be numbered.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> renumberTests();

    QString ExportTemplateName_;
    ExportFieldHandle ExportFld_;
    ReportVersionHandle RptVersion_;
    std::shared_ptr<clsServer> logon_;
    std::optional<QStringList> ExportFldList_;
    bool Ok_ = false;
    bool changed_ = false;
    bool testsTouched_ = false;
    // Test fields were deleted and the rest are not numbered 0, 1, 2, ... yet.
    bool renumber_ = false;
    // The field could not be read at loading: nothing is written at OK.
    bool unread_ = false;
    // An OK's writes failed part way and could not all be put back.
    bool partWritten_ = false;
    // Why the list does not show the test fields whole (read at loading, or after an edit):
    // nothing is written at OK, which shows this box.
    std::optional<ui::MessageBoxRequest> testsUnread_;
    std::vector<ExportTestFieldRow> rows_;
    // The test fields as they were at opening, read whole.
    std::vector<ExportTestFieldValues> atOpening_;
    // As Edit loaded them: a column type the list lacks goes back as stored, and while the
    // type is untouched so do the default test field's type and literal.
    CodeChoice types_;
    QString loadedColumnType_;
    QString loadedLevel_;
    ExportTestFieldHandle pending_;
    int editing_ = -1;
};

} // namespace desk
