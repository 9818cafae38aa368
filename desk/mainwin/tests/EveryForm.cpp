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

namespace desk::test {

const std::vector<FormMaker>& everyForm()
{
    static const std::vector<FormMaker> forms{
        {"frmSecurityGroupUserMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityGroupUserMaint>()); }},
        {"frmSupervisorGroupUserMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSupervisorGroupUserMaint>()); }},
        {"frmSecurityGroupProp",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityGroupProp>()); }},
        {"frmSupervisorGroupProp",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSupervisorGroupProp>()); }},
        {"frmCommandSecurity",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmCommandSecurity>()); }},
        {"frmSecurityGroupNew",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityGroupNew>()); }},
        {"frmSupervisorGroupNew",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSupervisorGroupNew>()); }},
        {"frmSecurityFieldValueEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityFieldValueEdit>()); }},
        {"frmSecurityFieldValues",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityFieldValues>()); }},
        {"frmSecurityFields",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityFields>()); }},
        {"frmSecurityFieldEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityFieldEdit>()); }},
        {"frmSecurityIndexCriteria",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityIndexCriteria>()); }},
        {"frmSecurityIndexMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityIndexMaint>()); }},
        {"frmSecurityIndexNew",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSecurityIndexNew>()); }},
        {"frmSupervisingUserMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSupervisingUserMaint>()); }},
        {"frmAbout", [] { return std::unique_ptr<QWidget>(std::make_unique<frmAbout>()); }},
        {"frmExport", [] { return std::unique_ptr<QWidget>(std::make_unique<frmExport>()); }},
        {"frmExportFieldEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmExportFieldEdit>()); }},
        {"frmExportTemplateDef",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmExportTemplateDef>()); }},
        {"frmExportTemplateList",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmExportTemplateList>()); }},
        {"frmExportTemplateUserList",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmExportTemplateUserList>()); }},
        {"frmExportTestFieldEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmExportTestFieldEdit>()); }},
        {"frmIndexDef", [] { return std::unique_ptr<QWidget>(std::make_unique<frmIndexDef>()); }},
        {"frmIndexDefEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmIndexDefEdit>()); }},
        {"frmIndexFieldEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmIndexFieldEdit>()); }},
        {"frmIndexTestFieldEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmIndexTestFieldEdit>()); }},
        {"frmMasterIndexDef",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmMasterIndexDef>()); }},
        {"frmMasterIndexPrompts",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmMasterIndexPrompts>()); }},
        {"frmMasterIndexProperties",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmMasterIndexProperties>()); }},
        {"frmPrompt", [] { return std::unique_ptr<QWidget>(std::make_unique<frmPrompt>()); }},
        {"frmVersionsToKeep",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmVersionsToKeep>()); }},
        {"frmLogon", [] { return std::unique_ptr<QWidget>(std::make_unique<frmLogon>()); }},
        {"frmLogonDefaults",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmLogonDefaults>()); }},
        {"frmNetworkRegisterServer",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmNetworkRegisterServer>()); }},
        {"frmServerProp",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmServerProp>()); }},
        {"frmGroupProp", [] { return std::unique_ptr<QWidget>(std::make_unique<frmGroupProp>()); }},
        {"frmReportProfileProp",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportProfileProp>()); }},
        {"frmVersionProp",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmVersionProp>()); }},
        {"frmFormOverlay",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmFormOverlay>()); }},
        {"frmHeaderFooter",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmHeaderFooter>()); }},
        {"frmImportProfile",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmImportProfile>()); }},
        {"frmImportProfileProp",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmImportProfileProp>()); }},
        {"frmReportArchive",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportArchive>()); }},
        {"frmReportDateTime",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportDateTime>()); }},
        {"frmReportID", [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportID>()); }},
        {"frmReportIDCriteria",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportIDCriteria>()); }},
        {"frmReportIDEdit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportIDEdit>()); }},
        {"frmReportProfileCopy",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportProfileCopy>()); }},
        {"frmReportProfileSaveAs",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportProfileSaveAs>()); }},
        {"frmReportSetRetrievalLimit",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportSetRetrievalLimit>()); }},
        {"frmServerImport",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmServerImport>()); }},
        {"frmVersionReArchive",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmVersionReArchive>()); }},
        {"frmVersionSelectReportProfile",
         [] {
             return std::unique_ptr<QWidget>(std::make_unique<frmVersionSelectReportProfile>());
         }},
        {"frmAnnotation",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmAnnotation>(nullptr)); }},
        {"frmAnnotationLst",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmAnnotationLst>(nullptr)); }},
        {"frmAnnotationNew",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmAnnotationNew>(nullptr)); }},
        {"frmChooseEmailSource",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmChooseEmailSource>(nullptr)); }},
        {"frmGotoAnnotation",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmGotoAnnotation>(nullptr)); }},
        {"frmGotoPage",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmGotoPage>(nullptr)); }},
        {"frmPrintBatch",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmPrintBatch>(nullptr)); }},
        {"frmPrintBatchMain",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmPrintBatchMain>()); }},
        {"frmPrintReport",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmPrintReport>(nullptr)); }},
        {"frmReportPdfNav",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmReportPdfNav>()); }},
        {"frmSendEmail",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmSendEmail>(nullptr)); }},
        {"frmTextSearch",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmTextSearch>()); }},
        {"frmCustomIndex",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmCustomIndex>()); }},
        {"frmIndexBrowse",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmIndexBrowse>()); }},
        {"frmIndexFilter",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmIndexFilter>()); }},
        {"frmMasterIndexBrowse",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmMasterIndexBrowse>()); }},
        {"frmMasterIndexSearch",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmMasterIndexSearch>()); }},
        {"frmMasterIndexVersion",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmMasterIndexVersion>()); }},
        {"frmGroupProfileMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmGroupProfileMaint>()); }},
        {"frmPasswordMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmPasswordMaint>()); }},
        {"frmUserGroupMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmUserGroupMaint>()); }},
        {"frmGroupUserMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmGroupUserMaint>()); }},
        {"frmProfileGroupMaint",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmProfileGroupMaint>()); }},
        {"frmUserNewUser",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmUserNewUser>()); }},
        {"frmUserProp", [] { return std::unique_ptr<QWidget>(std::make_unique<frmUserProp>()); }},
        {"frmUserUpdateUser",
         [] { return std::unique_ptr<QWidget>(std::make_unique<frmUserUpdateUser>()); }},
    };
    return forms;
}

QStringList formsOfTheirOwnFixtures()
{
    return {QStringLiteral("frmReportSelMain"), QStringLiteral("frmReportView")};
}

QStringList everyFormClass()
{
    static const QRegularExpression formClass(QStringLiteral(
        R"(class (\w+)(?: final)? : public (QDialog|QMainWindow|QWidget|frm\w+)\b)"));
    QStringList classes;
    QSet<QString> bases;
    QDirIterator files(QStringLiteral(QVDESK_SOURCE_DIR "/desk"), {QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/tests/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = formClass.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            classes << found.captured(1);
            if (found.captured(2).startsWith(QLatin1String("frm"))) bases << found.captured(2);
        }
    }
    // A form that is only the common part of its kinds is made as each kind.
    QStringList made;
    for (const QString& name : classes)
        if (!bases.contains(name)) made << name;
    made.sort();
    return made;
}

} // namespace desk::test
