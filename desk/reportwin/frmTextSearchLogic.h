#pragma once
// What the Text Search dialog holds and decides, apart from its widgets: the search options
// its caller sets and reads back, the texts and states its controls open with, and the
// options read from them when Find is pressed. Tests drive it directly.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// The dialog's controls as they open, or as the user left them.
struct TextSearchFields {
    QString searchText;
    bool matchCase = false;
    bool columnSearch = false;
    QString startColumn;  // "" for none
    QString columnLength; // "" for none
    bool backward = false;
};

class frmTextSearchLogic {
public:
    [[nodiscard]] const QString& SearchText() const { return SearchText_; }
    void setSearchText(const QString& text) { SearchText_ = text; }
    [[nodiscard]] bool MatchCase() const { return MatchCase_; }
    void setMatchCase(bool on) { MatchCase_ = on; }
    [[nodiscard]] bool Backward() const { return Backward_; }
    void setBackward(bool on) { Backward_ = on; }
    [[nodiscard]] bool Forward() const { return !Backward_; }
    [[nodiscard]] bool ColumnSearch() const { return ColumnSearch_; }
    void setColumnSearch(bool on) { ColumnSearch_ = on; }
    [[nodiscard]] std::int32_t StartColumn() const { return StartColumn_; }
    void setStartColumn(std::int32_t column) { StartColumn_ = column; }
    [[nodiscard]] std::int32_t ColumnLength() const { return ColumnLength_; }
    // A length of 0 or less leaves the length as it was.
    void setColumnLength(std::int32_t length)
    {
        if (length > 0) ColumnLength_ = length;
    }
    // True only after Find was pressed.
    [[nodiscard]] bool Ok() const { return Ok_; }

    // The controls as the dialog opens: Column Search stays unchecked without a start
    // column, and the column boxes are empty for values of 0 or less.
    [[nodiscard]] TextSearchFields Load();
    // The column rows take input while Column Search is checked.
    [[nodiscard]] static bool columnRowsEnabled(bool columnSearch) { return columnSearch; }
    // Find: the options from the controls; the column boxes read as whole numbers (an empty
    // box is 0, which is taken even for the length). With Column Search checked a box that
    // holds no whole number is refused: the box's name and the message, nothing taken.
    enum class ColumnBox { StartColumn, ColumnLength };
    struct Refusal {
        ColumnBox box;
        QString message;
    };
    [[nodiscard]] std::optional<Refusal> Find(const TextSearchFields& fields);
    void Cancel() { Ok_ = false; }

private:
    QString SearchText_;
    bool MatchCase_ = false;
    bool Backward_ = false;
    bool ColumnSearch_ = false;
    std::int32_t StartColumn_ = 0;
    std::int32_t ColumnLength_ = 0;
    bool Ok_ = false;
};

} // namespace desk
