/*
 * Holds one opener for each report profile dialog, as a function-local static built when its
 * accessor is first called. Each accessor returns a reference to that same object, so whatever is
 * installed through it is what later callers open.
 */
#include "desk/server/DefinitionOpeners.h"

namespace desk {

ProfileDialogOpener& reportIdentificationDialog()
{
    static ProfileDialogOpener opener("reportIdentificationDialog");
    return opener;
}

ProfileDialogOpener& headerFooterDialog()
{
    static ProfileDialogOpener opener("headerFooterDialog");
    return opener;
}

ProfileDialogOpener& reportInformationDialog()
{
    static ProfileDialogOpener opener("reportInformationDialog");
    return opener;
}

Opener<std::optional<ReportIdentifierEntry>(QWidget*, const ReportIdentifierEntry&)>&
reportIdentifierDialog()
{
    static Opener<std::optional<ReportIdentifierEntry>(QWidget*, const ReportIdentifierEntry&)>
        opener("reportIdentifierDialog");
    return opener;
}

using ArchiveOpener =
    Opener<bool(QWidget*, const ReportProfileHandle&, const std::shared_ptr<clsServer>&)>;
// The alias must name exactly the type the header writes out in full; functions cannot differ by
// return type alone, so a mismatch would not compile. The two accessors below depend on their
// aliases in the same way.
ArchiveOpener& reportArchiveDialog()
{
    static ArchiveOpener opener("reportArchiveDialog");
    return opener;
}

using OverlayOpener = Opener<std::optional<OverlayBox>(QWidget*, const ReportProfileHandle&,
                                                       const std::shared_ptr<clsServer>&)>;
OverlayOpener& formOverlayDialog()
{
    static OverlayOpener opener("formOverlayDialog");
    return opener;
}

using SaveAsOpener = Opener<std::optional<SaveAsChoice>(QWidget*, const std::shared_ptr<clsServer>&,
                                                        const QString&)>;
SaveAsOpener& reportProfileSaveAsDialog()
{
    static SaveAsOpener opener("reportProfileSaveAsDialog");
    return opener;
}

} // namespace desk
