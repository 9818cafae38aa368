/*
 * Builds the rows of a code list and turns a row back into its code, with one extra row for a
 * stored code not offered.
 */
#include "desk/common/CodeChoice.h"

namespace desk {

CodeChoice::CodeChoice(QStringList captions, std::int32_t first, std::int32_t stored)
    : rows_(std::move(captions)), first_(first), stored_(stored),
      offered_(static_cast<int>(rows_.size()))
{
    // Subtracting in 64 bits avoids overflow. With first 1 and three captions, stored 3 gives row
    // 2, while stored 9 gives offset 8 and so the extra row 3.
    const std::int64_t at = static_cast<std::int64_t>(stored) - first;
    if (at >= 0 && at < offered_) {
        row_ = static_cast<int>(at);
        return;
    }
    row_ = offered_;
    rows_ << unknownCaption(QString::number(stored));
}

CodeChoice::CodeChoice(QStringList captions, std::optional<int> storedRow, const QString& stored)
    : rows_(std::move(captions)), offered_(static_cast<int>(rows_.size()))
{
    if (storedRow && *storedRow >= 0 && *storedRow < offered_) {
        row_ = stored_ = *storedRow;
        return;
    }
    row_ = offered_;
    // Here first_ stays 0 and codes are row numbers, so -1 cannot be mistaken for an offered row.
    stored_ = -1;
    rows_ << unknownCaption(stored);
}

std::int32_t CodeChoice::codeAt(int row) const
{
    return unknownAt(row) ? stored_ : first_ + row;
}

namespace {

const QString kUnknownBefore = QStringLiteral("unknown (");
const QString kUnknownAfter = QStringLiteral(")");

} // namespace

QString unknownCaption(const QString& stored)
{
    return kUnknownBefore + stored + kUnknownAfter;
}

} // namespace desk
