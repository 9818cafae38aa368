/*
 * Converts the search options to control contents when the dialog opens and back when Find is
 * pressed. Load and Find share the stored options; Find checks the column boxes before it writes
 * any option, so a refusal leaves the earlier options and Ok as they were.
 */
#include "desk/reportwin/frmTextSearchLogic.h"

#include "desk/common/TypedNumber.h"

namespace desk {

TextSearchFields frmTextSearchLogic::Load()
{
    // Clears the result of an earlier Find, so a reused dialog starts unconfirmed.
    Ok_ = false;
    TextSearchFields fields;
    fields.searchText = SearchText_;
    fields.matchCase = MatchCase_;
    // Only the check box is held back: with a start column of 0, ColumnSearch_ itself stays true
    // until Find overwrites it.
    fields.columnSearch = ColumnSearch_ && StartColumn_ > 0;
    if (StartColumn_ > 0) fields.startColumn = QString::number(StartColumn_);
    if (ColumnLength_ > 0) fields.columnLength = QString::number(ColumnLength_);
    fields.backward = Backward_;
    return fields;
}

std::optional<frmTextSearchLogic::Refusal> frmTextSearchLogic::Find(const TextSearchFields& fields)
{
    const TypedNumber start = readTypedNumber(fields.startColumn);
    const TypedNumber length = readTypedNumber(fields.columnLength);
    // A column past 32 bits read as 0 would quietly search whole lines. The boxes are only
    // read while Column Search is checked; otherwise what they hold is not used.
    if (fields.columnSearch) {
        const struct {
            ColumnBox box;
            const char* name;
            const QString& typed;
            const TypedNumber& read;
        } boxes[] = {{ColumnBox::StartColumn, "Start Column", fields.startColumn, start},
                     {ColumnBox::ColumnLength, "Column Length", fields.columnLength, length}};
        // The first faulty box ends the check, so with both wrong only Start Column is named.
        for (const auto& b : boxes)
            if (b.read.fault && *b.read.fault != TypedNumberFault::Empty)
                return Refusal{b.box, QStringLiteral("Invalid ") + QString::fromLatin1(b.name) +
                                          QStringLiteral("\r\n\r\n") +
                                          typedNumberFaultText(b.typed, *b.read.fault) + u'.'};
    }
    SearchText_ = fields.searchText;
    StartColumn_ = start.value;
    // Assigned directly because setColumnLength ignores 0: clearing a box that held 20 must store
    // 0.
    ColumnLength_ = length.value;
    ColumnSearch_ = fields.columnSearch;
    MatchCase_ = fields.matchCase;
    Backward_ = fields.backward;
    Ok_ = true;
    return std::nullopt;
}

} // namespace desk
