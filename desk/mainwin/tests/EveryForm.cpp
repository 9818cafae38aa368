/*
 * Gives tests two views of the application's forms: a table that pairs each form's name with a
 * function that makes it, and a list of form class names read out of the headers under desk at run
 * time. The table is written by hand, while the list follows the source tree, so a form added to
 * the tree turns up in the list without an edit here but reaches the table only through a new
 * entry. Two window classes are named apart because the table has no maker for them. The functions
 * share no changing state and can be called in any order.
 */
#include "desk/mainwin/tests/EveryForm.h"

#include "desk/access/frmAccessGroupMembers.h"
#include "desk/access/frmAccessGroupProp.h"
#include "desk/access/frmCommandSecurity.h"
#include "desk/access/frmNewAccessGroup.h"
#include "desk/access/frmSecurityFieldValueEdit.h"
#include "desk/access/frmSecurityFieldValues.h"
#include "desk/access/frmSecurityFields.h"
#include "desk/access/frmSecurityIndexCriteria.h"
#include "desk/access/frmSecurityIndexMaint.h"
#include "desk/access/frmSecurityIndexNew.h"
#include "desk/access/frmSupervisingUserMaint.h"
#include "desk/common/frmAbout.h"
#include "desk/export/frmExport.h"
#include "desk/export/frmExportFieldEdit.h"
#include "desk/export/frmExportTemplateDef.h"
#include "desk/export/frmExportTemplateList.h"
#include "desk/export/frmExportTemplateUserList.h"
#include "desk/export/frmExportTestFieldEdit.h"
#include "desk/indexdefs/frmIndexDef.h"
#include "desk/indexdefs/frmIndexDefEdit.h"
#include "desk/indexdefs/frmIndexFieldEdit.h"
#include "desk/indexdefs/frmIndexTestFieldEdit.h"
#include "desk/indexdefs/frmMasterIndexDef.h"
#include "desk/indexdefs/frmMasterIndexPrompts.h"
#include "desk/indexdefs/frmMasterIndexProperties.h"
#include "desk/indexdefs/frmPrompt.h"
#include "desk/indexdefs/frmVersionsToKeep.h"
#include "desk/logon/frmLogon.h"
#include "desk/logon/frmLogonDefaults.h"
#include "desk/logon/frmNetworkRegisterServer.h"
#include "desk/logon/frmServerProp.h"
#include "desk/mainwin/frmGroupProp.h"
#include "desk/profiles/PropertiesDialogs.h"
#include "desk/profiles/frmFormOverlay.h"
#include "desk/profiles/frmHeaderFooter.h"
#include "desk/profiles/frmImportProfile.h"
#include "desk/profiles/frmImportProfileProp.h"
#include "desk/profiles/frmReportArchive.h"
#include "desk/profiles/frmReportDateTime.h"
#include "desk/profiles/frmReportID.h"
#include "desk/profiles/frmReportIDCriteria.h"
#include "desk/profiles/frmReportIDEdit.h"
#include "desk/profiles/frmReportProfileCopy.h"
#include "desk/profiles/frmReportProfileSaveAs.h"
#include "desk/profiles/frmReportSetRetrievalLimit.h"
#include "desk/profiles/frmServerImport.h"
#include "desk/profiles/frmVersionReArchive.h"
#include "desk/profiles/frmVersionSelectReportProfile.h"
#include "desk/reportwin/frmAnnotation.h"
#include "desk/reportwin/frmAnnotationLst.h"
#include "desk/reportwin/frmAnnotationNew.h"
#include "desk/reportwin/frmChooseEmailSource.h"
#include "desk/reportwin/frmGotoAnnotation.h"
#include "desk/reportwin/frmGotoPage.h"
#include "desk/reportwin/frmPrintBatch.h"
#include "desk/reportwin/frmPrintBatchMain.h"
#include "desk/reportwin/frmPrintReport.h"
#include "desk/reportwin/frmReportPdfNav.h"
#include "desk/reportwin/frmSendEmail.h"
#include "desk/reportwin/frmTextSearch.h"
#include "desk/search/frmCustomIndex.h"
#include "desk/search/frmIndexBrowse.h"
#include "desk/search/frmIndexFilter.h"
#include "desk/search/frmMasterIndexBrowse.h"
#include "desk/search/frmMasterIndexSearch.h"
#include "desk/search/frmMasterIndexVersion.h"
#include "desk/users/frmGroupProfileMaint.h"
#include "desk/users/frmPasswordMaint.h"
#include "desk/users/frmReportGroupMembership.h"
#include "desk/users/frmUserNewUser.h"
#include "desk/users/frmUserProp.h"
#include "desk/users/frmUserUpdateUser.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <type_traits>

namespace desk::test {

namespace {

// A form made alone, as the check of texts takes it; one that must be told its owner has none.
template <class Form> std::unique_ptr<QWidget> made()
{
    // The choice must be made at compile time: in a plain if, both branches would be compiled, and
    // make_unique with no arguments does not compile for a form that lacks a default constructor.
    // A constructor whose parameters all have defaults counts as default constructible, so such a
    // form takes the first branch. Either way the result converts to a QWidget pointer, so every
    // form in the table must derive publicly from QWidget, and the caller owns the new form.
    if constexpr (std::is_default_constructible_v<Form>)
        return std::make_unique<Form>();
    else
        return std::make_unique<Form>(nullptr);
}

} // namespace

// The reference is to one table that lasts until the program ends, so callers may keep it or
// pointers into it.
const std::vector<FormMaker>& everyForm()
{
    // Built once, on the first call. The entries hold functions, not forms, so filling the table
    // creates no widget; a form comes into being only when its maker is called, and Qt needs a
    // QApplication by then. Each name is typed by hand beside its class and must be spelled as the
    // class is in its header to match what everyFormClass finds. The entries are not in
    // alphabetical order, whereas everyFormClass returns sorted names.
    static const std::vector<FormMaker> forms{
        {"frmSecurityGroupUserMaint", made<frmSecurityGroupUserMaint>},
        {"frmSupervisorGroupUserMaint", made<frmSupervisorGroupUserMaint>},
        {"frmSecurityGroupProp", made<frmSecurityGroupProp>},
        {"frmSupervisorGroupProp", made<frmSupervisorGroupProp>},
        {"frmCommandSecurity", made<frmCommandSecurity>},
        {"frmSecurityGroupNew", made<frmSecurityGroupNew>},
        {"frmSupervisorGroupNew", made<frmSupervisorGroupNew>},
        {"frmSecurityFieldValueEdit", made<frmSecurityFieldValueEdit>},
        {"frmSecurityFieldValues", made<frmSecurityFieldValues>},
        {"frmSecurityFields", made<frmSecurityFields>},
        {"frmSecurityFieldEdit", made<frmSecurityFieldEdit>},
        {"frmSecurityIndexCriteria", made<frmSecurityIndexCriteria>},
        {"frmSecurityIndexMaint", made<frmSecurityIndexMaint>},
        {"frmSecurityIndexNew", made<frmSecurityIndexNew>},
        {"frmSupervisingUserMaint", made<frmSupervisingUserMaint>},
        {"frmAbout", made<frmAbout>},
        {"frmExport", made<frmExport>},
        {"frmExportFieldEdit", made<frmExportFieldEdit>},
        {"frmExportTemplateDef", made<frmExportTemplateDef>},
        {"frmExportTemplateList", made<frmExportTemplateList>},
        {"frmExportTemplateUserList", made<frmExportTemplateUserList>},
        {"frmExportTestFieldEdit", made<frmExportTestFieldEdit>},
        {"frmIndexDef", made<frmIndexDef>},
        {"frmIndexDefEdit", made<frmIndexDefEdit>},
        {"frmIndexFieldEdit", made<frmIndexFieldEdit>},
        {"frmIndexTestFieldEdit", made<frmIndexTestFieldEdit>},
        {"frmMasterIndexDef", made<frmMasterIndexDef>},
        {"frmMasterIndexPrompts", made<frmMasterIndexPrompts>},
        {"frmMasterIndexProperties", made<frmMasterIndexProperties>},
        {"frmPrompt", made<frmPrompt>},
        {"frmVersionsToKeep", made<frmVersionsToKeep>},
        {"frmLogon", made<frmLogon>},
        {"frmLogonDefaults", made<frmLogonDefaults>},
        {"frmNetworkRegisterServer", made<frmNetworkRegisterServer>},
        {"frmServerProp", made<frmServerProp>},
        {"frmGroupProp", made<frmGroupProp>},
        {"frmReportProfileProp", made<frmReportProfileProp>},
        {"frmVersionProp", made<frmVersionProp>},
        {"frmFormOverlay", made<frmFormOverlay>},
        {"frmHeaderFooter", made<frmHeaderFooter>},
        {"frmImportProfile", made<frmImportProfile>},
        {"frmImportProfileProp", made<frmImportProfileProp>},
        {"frmReportArchive", made<frmReportArchive>},
        {"frmReportDateTime", made<frmReportDateTime>},
        {"frmReportID", made<frmReportID>},
        {"frmReportIDCriteria", made<frmReportIDCriteria>},
        {"frmReportIDEdit", made<frmReportIDEdit>},
        {"frmReportProfileCopy", made<frmReportProfileCopy>},
        {"frmReportProfileSaveAs", made<frmReportProfileSaveAs>},
        {"frmReportSetRetrievalLimit", made<frmReportSetRetrievalLimit>},
        {"frmServerImport", made<frmServerImport>},
        {"frmVersionReArchive", made<frmVersionReArchive>},
        {"frmVersionSelectReportProfile", made<frmVersionSelectReportProfile>},
        {"frmAnnotation", made<frmAnnotation>},
        {"frmAnnotationLst", made<frmAnnotationLst>},
        {"frmAnnotationNew", made<frmAnnotationNew>},
        {"frmChooseEmailSource", made<frmChooseEmailSource>},
        {"frmGotoAnnotation", made<frmGotoAnnotation>},
        {"frmGotoPage", made<frmGotoPage>},
        {"frmPrintBatch", made<frmPrintBatch>},
        {"frmPrintBatchMain", made<frmPrintBatchMain>},
        {"frmPrintReport", made<frmPrintReport>},
        {"frmReportPdfNav", made<frmReportPdfNav>},
        {"frmSendEmail", made<frmSendEmail>},
        {"frmTextSearch", made<frmTextSearch>},
        {"frmCustomIndex", made<frmCustomIndex>},
        {"frmIndexBrowse", made<frmIndexBrowse>},
        {"frmIndexFilter", made<frmIndexFilter>},
        {"frmMasterIndexBrowse", made<frmMasterIndexBrowse>},
        {"frmMasterIndexSearch", made<frmMasterIndexSearch>},
        {"frmMasterIndexVersion", made<frmMasterIndexVersion>},
        {"frmGroupProfileMaint", made<frmGroupProfileMaint>},
        {"frmPasswordMaint", made<frmPasswordMaint>},
        {"frmUserGroupMaint", made<frmUserGroupMaint>},
        {"frmGroupUserMaint", made<frmGroupUserMaint>},
        {"frmProfileGroupMaint", made<frmProfileGroupMaint>},
        {"frmUserNewUser", made<frmUserNewUser>},
        {"frmUserProp", made<frmUserProp>},
        {"frmUserUpdateUser", made<frmUserUpdateUser>},
    };
    return forms;
}

// Neither name has an entry in everyForm, yet the header scan can find such classes too, so a
// comparison of the two has to allow for these names.
QStringList formsOfTheirOwnFixtures()
{
    return {QStringLiteral("frmReportSelMain"), QStringLiteral("frmReportView")};
}

QStringList everyFormClass()
{
    // Works on plain text, not on parsed C++: the class name, an optional final, the colon and
    // public must be parted by single spaces, and only the first base is looked at. For "class
    // frmA final : public frmB" it captures frmA and frmB. A forward declaration does not match,
    // having no base, and the closing word boundary keeps a base such as QWidgetX from passing as
    // QWidget.
    static const QRegularExpression formClass(QStringLiteral(
        R"(class (\w+)(?: final)? : public (QDialog|QMainWindow|QWidget|frm\w+)\b)"));
    QStringList classes;
    QSet<QString> bases;
    // The source directory is joined in as a string literal when this is compiled, so the source
    // tree must still be at that place when the test runs; if it is not, the scan finds no files
    // and the result is empty.
    QDirIterator files(QStringLiteral(QVDESK_SOURCE_DIR "/desk"), {QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // Taking the next path is what moves the iterator on, so it has to come before either
        // continue.
        const QString path = files.next();
        if (path.contains(QLatin1String("/tests/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        // One header may declare several forms, so every match in the text is taken, not just the
        // first.
        for (auto match = formClass.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            classes << found.captured(1);
            // Only bases that are themselves forms are noted; the Qt classes are never in the list
            // to be removed.
            if (found.captured(2).startsWith(QLatin1String("frm"))) bases << found.captured(2);
        }
    }
    // A form that is only the common part of its kinds is made as each kind.
    QStringList made;
    // This has to wait until all headers are read, since a base may be met after the forms derived
    // from it. With frmB : public QDialog and frmA : public frmB, classes holds both and bases
    // holds frmB, so only frmA is left. A form that another derives from is dropped even if it
    // could be made by itself.
    for (const QString& name : classes)
        if (!bases.contains(name)) made << name;
    // Directory order is not fixed, so sorting makes the result the same from one run to the next.
    made.sort();
    return made;
}

} // namespace desk::test
