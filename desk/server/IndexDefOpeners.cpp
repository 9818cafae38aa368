/*
 * Holds the one opener of each dialog. Every function returns a reference to its own
 * function-local static, so whoever installs a dialog and whoever opens it reach the same object.
 * It is built on the first call, whatever the order in which other files' statics are initialised.
 */
#include "desk/server/IndexDefOpeners.h"

namespace desk {

Opener<bool(QWidget*, const ReportProfileHandle&)>& indexDefinitionsDialog()
{
    static Opener<bool(QWidget*, const ReportProfileHandle&)> opener("indexDefinitionsDialog");
    return opener;
}

Opener<bool(const IndexFieldEntryRequest&)>& indexFieldDialog()
{
    static Opener<bool(const IndexFieldEntryRequest&)> opener("indexFieldDialog");
    return opener;
}

Opener<bool(const IndexFieldEntryRequest&)>& indexTestFieldDialog()
{
    // Has the same type as indexFieldDialog's opener, so the compiler would not notice the two
    // being swapped.
    static Opener<bool(const IndexFieldEntryRequest&)> opener("indexTestFieldDialog");
    return opener;
}

Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const MasterIndexDefHandle&)>&
masterIndexDefinitionDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const MasterIndexDefHandle&)>
        opener("masterIndexDefinitionDialog");
    return opener;
}

Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const QString&)>&
masterIndexPropertiesDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const QString&)> opener(
        "masterIndexPropertiesDialog");
    return opener;
}

} // namespace desk
