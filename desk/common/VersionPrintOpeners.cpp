/*
 * Hands out the openers for the batch print dialog and its status window, and words the list of
 * versions left unprinted.
 */
#include "desk/common/VersionPrintOpeners.h"

namespace desk {

Opener<PrintBatchOptions(QWidget* owner)>& printBatchDialog()
{
    // One opener shared by all callers, built on the first call, so it is ready even during
    // another file's static initialisation.
    static Opener<PrintBatchOptions(QWidget*)> opener("printBatchDialog");
    return opener;
}

Opener<std::unique_ptr<VersionPrintStatus>(const std::shared_ptr<clsServer>& server,
                                           const PrintBatchOptions& options)>&
printBatchStatusWindow()
{
    static Opener<std::unique_ptr<VersionPrintStatus>(const std::shared_ptr<clsServer>&,
                                                      const PrintBatchOptions&)>
        opener("printBatchStatusWindow");
    return opener;
}

QString notPrintedText(const QStringList& versions)
{
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("These versions were not printed:") + lineBreak +
           versions.join(lineBreak);
}

} // namespace desk
