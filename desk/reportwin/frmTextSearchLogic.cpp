#include "desk/reportwin/frmTextSearchLogic.h"

#include "desk/reportwin/PageNumberText.h"

namespace desk {

TextSearchFields frmTextSearchLogic::Load()
{
    Ok_ = false;
    TextSearchFields fields;
    fields.searchText = SearchText_;
    fields.matchCase = MatchCase_;
    fields.columnSearch = ColumnSearch_ && StartColumn_ > 0;
    if (StartColumn_ > 0) fields.startColumn = QString::number(StartColumn_);
    if (ColumnLength_ > 0) fields.columnLength = QString::number(ColumnLength_);
    fields.backward = Backward_;
    return fields;
}

void frmTextSearchLogic::Find(const TextSearchFields& fields)
{
    SearchText_ = fields.searchText;
    // Column numbers are typed as page numbers are: the number the text begins with,
    // rounded.
    StartColumn_ = pageNumberOf(fields.startColumn);
    ColumnLength_ = pageNumberOf(fields.columnLength);
    ColumnSearch_ = fields.columnSearch;
    MatchCase_ = fields.matchCase;
    Backward_ = fields.backward;
    Ok_ = true;
}

} // namespace desk
