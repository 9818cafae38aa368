/*
 * Turns a stored test field into what the editor shows, and the edited texts back into writes on
 * the same handle. Load keeps the type, literal and level it read, together with the type list,
 * and OK needs them to decode the chosen row and to keep values the boxes cannot show. OK answers
 * with a refusal, which leaves the dialog open, or with nothing once all the writes have
 * succeeded.
 */
#include "desk/export/frmExportTestFieldEditLogic.h"

#include "desk/export/ExportCodes.h"
#include "desk/export/ExportValues.h"
#include "desk/export/ExportWholeWrite.h"
#include "desk/server/ExportTemplateCalls.h"

namespace desk {

namespace {

constexpr std::int32_t kNewHelp = 455;
constexpr std::int32_t kEditHelp = 456;

ExportEditRefusal nameRefusal(const QString& text, bool selectName)
{
    return {{text, ui::vbOKOnly, QString()}, ExportEditBox::Name, selectName};
}

} // namespace

ExportTestFieldOpening frmExportTestFieldEditLogic::Load()
{
    Ok_ = unread_ = partWritten_ = false;
    ExportTestFieldOpening out;
    // The presence of the list decides, not its contents: an empty list, for an export field
    // without test fields, still means New mode.
    out.newMode = TestFldList_.has_value();
    out.caption = out.newMode ? QStringLiteral("New Export Test Field")
                              : QStringLiteral("Edit Export Test Field");
    out.helpContext = out.newMode ? kNewHelp : kEditHelp;
    // Set ahead of the early returns, so there is a type list even without a test field. In that
    // case the dialog still opens, and OK refuses to write.
    types_ = out.type = CodeChoice(ExportCodes::TypeListTexts(), 0, 0);
    if (!ExportTestFld_) return out;
    auto read = readExportTestFieldValues(ExportTestFld_);
    if (read.failed()) {
        unread_ = true;
        out.unread = unreadBox(QStringLiteral("The export test field could not be read."), read,
                               exportRoute(logon_.get(), RptVersion_));
        return out;
    }
    const ExportTestFieldValues f = read.take();
    out.texts.name = f.name;
    out.texts.showPlace(f.line, f.column, f.width);
    out.texts.literal = f.value;
    loadedLevel_ = f.level;
    out.texts.detail = loadedLevel_ == ExportCodes::kDetailLevel;
    loadedType_ = f.type;
    loadedLiteral_ = out.texts.literal;
    // Built again around the stored type, so that a code the list lacks gets a row too. types_
    // must stay the same choice as out.type, because OK decodes the dialog's row with it.
    types_ = out.type = CodeChoice(ExportCodes::TypeListTexts(), 0, loadedType_);
    out.texts.typePosition = out.type.row();
    out.trueTest = f.trueTest == QStringLiteral("1");
    return out;
}

std::optional<ExportEditRefusal> frmExportTestFieldEditLogic::OK(const ExportEditTexts& texts,
                                                                 bool trueTest)
{
    if (!ExportTestFld_ || unread_)
        return writeFailed(QStringLiteral("Export Test Field Write Error"));
    const ExportTestFieldHandle& f = ExportTestFld_;
    if (TestFldList_) {
        if (texts.name.isEmpty())
            return nameRefusal(QStringLiteral("Export Test Field Name is required."), false);
        // The comparison is exact, case included. The list is not given the name written below, so
        // a second OK after a refused row does not trip over its own name.
        if (TestFldList_->contains(texts.name))
            return nameRefusal(QStringLiteral("Export Test Field Name must be unique."), true);
        // A new test field takes its name before the boxes after it are checked: one not
        // accepted leaves with Cancel, whatever it is named.
        if (const ServerResult named = writeValue(f, ExportTestFieldText::Name, texts.name);
            named.failed())
            return writeFailed(QStringLiteral("Export Test Field Write Error"), named,
                               exportRoute(logon_.get(), RptVersion_));
    }
    if (auto refused = checkDetailBoxes(
            texts, QStringLiteral("Row is required for page level Export Test Field.")))
        return refused;
    const std::int32_t type = types_.codeAt(texts.typePosition);
    // Edit keeps what the boxes cannot show while the user leaves it: a literal with its
    // type, a level neither page nor detail.
    const bool edit = !TestFldList_;
    // With the literal box off, a loaded literal "X" survives an Edit that leaves the type alone,
    // while a change to another type without a literal stores an empty text.
    const QString literal = literalEnabled(texts.typePosition) ? texts.literal
                            : edit && type == loadedType_      ? loadedLiteral_
                                                               : QString();
    // A loaded level that is neither code shows as not detail. Leaving it so writes the loaded
    // level back; choosing detail replaces it.
    const QString level = edit && texts.detail == (loadedLevel_ == ExportCodes::kDetailLevel)
                              ? loadedLevel_
                          : texts.detail ? ExportCodes::kDetailLevel
                                         : ExportCodes::kPageLevel;
    // Whole or not at all, as the field editor's: a write that fails puts back those before
    // it, so that a later Save never stores half of the edit.
    ExportWholeWrite writes;
    writes.text(f, ExportTestFieldText::Level, level);
    // Row and column are stored counting from 0 and the length as typed: "7" gives 6 for a
    // position and 7 for the length.
    writes.number(f, ExportTestFieldNumber::Line, ExportCodes::StoredPosition(texts.row));
    writes.number(f, ExportTestFieldNumber::Column, ExportCodes::StoredPosition(texts.column));
    writes.number(f, ExportTestFieldNumber::Width, ExportCodes::StoredLength(texts.length));
    writes.number(f, ExportTestFieldNumber::TestType, type);
    writes.text(f, ExportTestFieldText::TestForTrue,
                trueTest ? QStringLiteral("1") : QStringLiteral("0"));
    writes.text(f, ExportTestFieldText::Value, literal);
    if (const ServerResult failed = writes.finish(); failed.failed()) {
        // Once true this stays true until the next Load: a later OK that fails but puts its own
        // writes back does not undo what an earlier one left behind.
        partWritten_ = partWritten_ || !writes.putBack();
        return writeFailed(QStringLiteral("Export Test Field Write Error"), failed,
                           exportRoute(logon_.get(), RptVersion_), writes.putBack());
    }
    Ok_ = true;
    return std::nullopt;
}

} // namespace desk
