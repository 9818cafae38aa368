#pragma once
// A code the server stores, shown in the list of the codes a dialog offers (consecutive from
// a first one, a row each). A stored code the list lacks (another program's, a later
// server's) is shown as what it is, "unknown (99)", in a row of its own after the offered
// ones, and goes back as it was loaded unless the user picks another row: the dialog never
// stores a code the user did not choose.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace desk {

class CodeChoice {
public:
    CodeChoice() = default;
    // `captions`: the offered codes' texts, the first for `first`.
    CodeChoice(QStringList captions, std::int32_t first, std::int32_t stored);
    // A code stored as text (a letter): its offered row when it has one, else shown as the
    // text stored.
    CodeChoice(QStringList captions, std::optional<int> storedRow, const QString& stored);

    // The rows the list shows, and the row of the stored code.
    [[nodiscard]] const QStringList& rows() const { return rows_; }
    [[nodiscard]] int row() const { return row_; }
    // The code of a row; the unknown row's is the stored one. A row outside the list (none
    // chosen) is the stored code too.
    [[nodiscard]] std::int32_t codeAt(int row) const;
    // Whether a row stands for the stored code the list lacks (or none is chosen): what goes
    // back is then the code as loaded.
    [[nodiscard]] bool unknownAt(int row) const { return row < 0 || row >= offered_; }

private:
    QStringList rows_;
    std::int32_t first_ = 0;
    std::int32_t stored_ = 0;
    int row_ = 0;
    int offered_ = 0;
};

// How a dialog shows a stored value it does not know: "unknown (99)".
[[nodiscard]] QString unknownCaption(const QString& stored);

} // namespace desk
