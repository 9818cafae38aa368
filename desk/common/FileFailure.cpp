#include "desk/common/FileFailure.h"

#include "platform/win/FileErrorText.h"

namespace desk {

QString withFileError(const QString& failure, win::DWORD error)
{
    const std::string_view reason = win::fileErrorText(error);
    if (reason.empty()) return failure;
    return failure + QStringLiteral("\r\n\r\n") +
           QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
}

} // namespace desk
