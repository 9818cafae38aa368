#pragma once
// What the export test field editor decides apart from its widgets: New mode when the
// caller hands it the names of the export field's test fields, Edit mode otherwise; what
// opening shows; the checks of OK and its writes into the test field. Tests drive it
// directly.
#include "desk/common/CodeChoice.h"
#include "desk/export/ExportEditTexts.h"

#include "desk/server/Handles.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace desk {

class clsServer;

// What the dialog shows on opening.
struct ExportTestFieldOpening {
    QString caption;
    std::int32_t helpContext = 0;
    bool newMode = false;
    ExportEditTexts texts;
    bool trueTest = false;
    // The type list, the stored type its row (one the list lacks shown as unknown).
    CodeChoice type;
    // The test field could not be read: the dialog does not open, and this box tells why. Its
    // boxes would show values the server did not give, and OK would store them.
    std::optional<ui::MessageBoxRequest> unread;
};

class frmExportTestFieldEditLogic {
public:
    void setExportTestFld(ExportTestFieldHandle field) { ExportTestFld_ = std::move(field); }
    // Given: New mode, and a new name must not be one of these. Nothing: Edit mode.
    void setTestFldList(std::optional<QStringList> names) { TestFldList_ = std::move(names); }
    void setExportTemplateName(const QString& name) { ExportTemplateName_ = name; }
    void setExportFieldName(const QString& name) { ExportFieldName_ = name; }
    // The version whose template holds the test field: its connection is the one a failure's
    // box reports on.
    void setRptVersion(ReportVersionHandle version) { RptVersion_ = std::move(version); }
    // The logon the version was opened under: a failure's box says when it is lost.
    void setLogon(std::shared_ptr<clsServer> logon) { logon_ = std::move(logon); }
    [[nodiscard]] const std::shared_ptr<clsServer>& logon() const { return logon_; }
    [[nodiscard]] const QString& ExportTemplateName() const { return ExportTemplateName_; }
    [[nodiscard]] const QString& ExportFieldName() const { return ExportFieldName_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    [[nodiscard]] ExportTestFieldOpening Load();
    // Checks the boxes and writes the test field; nothing when it was written.
    [[nodiscard]] std::optional<ExportEditRefusal> OK(const ExportEditTexts& texts, bool trueTest);
    void Cancel() { Ok_ = false; }
    // Whether the dialog leaves an edited test field other than it opened: stored by OK, or
    // written in part by an OK whose writes could not all be put back. Its caller then counts
    // it changed, so that it is not stored unseen; a new one goes whole anyway.
    [[nodiscard]] bool leftChanged() const { return Ok_ || (!TestFldList_ && partWritten_); }

private:
    ExportTestFieldHandle ExportTestFld_;
    ReportVersionHandle RptVersion_;
    std::shared_ptr<clsServer> logon_;
    std::optional<QStringList> TestFldList_;
    QString ExportTemplateName_;
    QString ExportFieldName_;
    bool Ok_ = false;
    // The test field could not be read at loading: OK writes nothing.
    bool unread_ = false;
    // An OK's writes failed part way and could not all be put back.
    bool partWritten_ = false;
    // The test field as Edit loaded it: a type, literal or level the boxes cannot show goes
    // back as loaded while the user leaves it.
    CodeChoice types_;
    std::int32_t loadedType_ = 0;
    QString loadedLiteral_;
    QString loadedLevel_;
};

} // namespace desk
