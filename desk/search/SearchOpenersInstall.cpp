/*
 * Registers four functions that build the index search windows, so callers of the openers need
 * none of the window classes. Each function constructs its window, hands the request's values to
 * the window's logic, and shows the window only if Load returns true. The browse and filter
 * dialogs live on the stack, so their results are copied out of the logic before the function
 * returns. The master index search and the custom index window live on the heap, because they can
 * stay open after it, and both are bound to the logon.
 */
#include "desk/search/SearchOpenersInstall.h"

#include "desk/common/CustomIndexOpener.h"
#include "desk/common/LogonWindows.h"
#include "desk/common/ReportWindows.h"
#include "desk/search/frmCustomIndex.h"
#include "desk/search/frmIndexBrowse.h"
#include "desk/search/frmIndexFilter.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "desk/server/SearchIndexValues.h"
#include "desk/server/SearchOpeners.h"
#include "platform/ui/ModalDialog.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace desk {

void installSearchOpeners()
{
    indexBrowseDialog().install([](const IndexBrowseRequest& request) {
        frmIndexBrowse dialog(request.owner);
        IndexBrowseHandles opened = browseHandlesOf(request);
        dialog.logic().setVersion(std::move(opened.version));
        dialog.logic().setReportIndex(std::move(opened.index));
        dialog.logic().setSearchCollection(std::move(opened.criteria));
        if (dialog.Load()) ui::runModal(dialog);
        // Also reached when Load returned false: the result is then whatever the logic holds
        // without a modal run.
        return IndexBrowseResult{dialog.logic().Ok(), dialog.logic().IndexOffset(),
                                 dialog.logic().Location()};
    });
    indexFilterDialog().install([](const IndexFilterRequest& request) {
        frmIndexFilter dialog(request.owner);
        frmIndexFilterLogic& logic = dialog.logic();
        logic.setVersion(request.version);
        logic.setIndexFilterCollection(request.filters);
        logic.setIndexFilterName(request.filterName);
        logic.setCriteriaColl(request.seed);
        if (dialog.Load()) ui::runModal(dialog);
        // Without Ok the caller gets a default result, so no edits made in the dialog reach it.
        if (!logic.Ok()) return IndexFilterResult{};
        return IndexFilterResult{true, logic.IndexFilterCollection(), logic.IndexFilterName(),
                                 logic.IndexOffset()};
    });
    masterIndexSearchDialog().install(
        [](QWidget* owner, const std::shared_ptr<clsServer>& server, const QString& name) {
            // The pointer turns null if the dialog is deleted while it runs modally, which the
            // test after the run relies on.
            QPointer<frmMasterIndexSearch> dialog = new frmMasterIndexSearch(owner);
            // Handed on to the versions of a key it outlives its modal show: Log Off closes it.
            bindToLogon(*dialog, server.get());
            dialog->logic().setServer(server);
            dialog->logic().setCurrentMasterIndex(name);
            if (!dialog->Load()) {
                delete dialog.data();
                return;
            }
            {
                // An error out of the modal run leaves neither the entry nor the dialog.
                struct DroppedOnError {
                    QPointer<frmMasterIndexSearch>& dialog;
                    // Counted on entry so that an exception already under way is not taken for one
                    // from this run: 1 before and 1 after keeps the dialog, 0 before and 1 after
                    // deletes it.
                    const int errors = std::uncaught_exceptions();
                    ~DroppedOnError()
                    {
                        if (std::uncaught_exceptions() > errors) delete dialog.data();
                    }
                } dropped{dialog};
                // Declared after the guard, so it is destroyed first, while the dialog still
                // exists.
                const RegisteredWhileShown registered(*dialog);
                ui::runModal(*dialog);
            }
            if (!dialog) return;
            // Handed on to the versions of a key, the search lives until it is closed.
            if (dialog->versionsWindow())
                dialog->setAttribute(Qt::WA_DeleteOnClose);
            else
                delete dialog.data();
        });
    customIndexWindow().install([](const CustomIndexRequest& request) {
        auto window = std::make_unique<frmCustomIndex>(request.owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        frmCustomIndexLogic& logic = window->logic();
        // Set before Load, which refuses a missing server and runs the script's Form_Load.
        logic.setServer(request.server);
        logic.setParent(request.owner);
        logic.setDescription(request.description);
        logic.setScript(request.script);
        if (!window->Load()) return;
        // In the register while it is being shown, as the main window has always done.
        bindToLogon(*window, request.server.get());
        {
            const RegisteredWhileShown registered(*window);
            window->show();
        }
        (void)window.release();
    });
}

} // namespace desk
