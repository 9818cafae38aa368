/*
 * Keeps each opener in a static local of its accessor, built on the first call, so that every
 * caller gets a reference to the same object and it exists whichever file's initialisation asks
 * first.
 */
#include "desk/server/SearchOpeners.h"

namespace desk {

Opener<IndexBrowseResult(const IndexBrowseRequest&)>& indexBrowseDialog()
{
    static Opener<IndexBrowseResult(const IndexBrowseRequest&)> opener("indexBrowseDialog");
    return opener;
}

Opener<IndexFilterResult(const IndexFilterRequest&)>& indexFilterDialog()
{
    static Opener<IndexFilterResult(const IndexFilterRequest&)> opener("indexFilterDialog");
    return opener;
}

Opener<void(QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name)>&
masterIndexSearchDialog()
{
    static Opener<void(QWidget*, const std::shared_ptr<clsServer>&, const QString&)> opener(
        "masterIndexSearchDialog");
    return opener;
}

} // namespace desk
