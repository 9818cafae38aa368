#include "desk/common/FileFailure.h"

#include "platform/win/FileErrorText.h"

namespace desk {

QString withFileError(const QString& failure, win::DWORD error)
{
    QString text = failure;
    const std::string_view reason = win::fileErrorText(error);
    if (!reason.empty())
        text += QStringLiteral("\r\n\r\n") +
                QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
    // What the run wrote is not lost with the file that could not take it.
    if (const std::string kept = win::takeKeptCopy(); !kept.empty())
        text += QStringLiteral("\r\n\r\nWhat was written is kept in ") +
                QString::fromStdString(kept) + u'.';
    return text;
}

} // namespace desk
