#include "desk/profiles/frmImportProfilePropLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/profiles/LeadingNumber.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

namespace desk {

namespace {

QString textOfMember(qvlink::IImportProfile& profile,
                     win::HRESULT (qvlink::IImportProfile::*get)(com::BSTR*))
{
    com::Bstr value;
    return win::SUCCEEDED((profile.*get)(value.out())) ? fromBstr(value) : QString();
}

// The name of a code, or the code itself for one the dialogs never write.
QString nameOf(const QString& code, std::initializer_list<std::pair<int, const char*>> names)
{
    const double value = leadingNumber(code);
    for (const auto& [number, name] : names)
        if (value == number) return QString::fromLatin1(name);
    return code;
}

} // namespace

DialogLoad frmImportProfilePropLogic::Load()
{
    const auto failure = [] {
        return DialogLoad::close(
            ui::MessageBoxRequest{QStringLiteral("Get Import Profile Definition Failure"),
                                  ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Error")});
    };
    qvlink::IClient* client = server_ ? server_->ServerConnection() : nullptr;
    if (!client) return failure();
    com::Variant object;
    std::int32_t istat = -1;
    if (win::FAILED(client->GetImportProfile(toBstr(name_).get(), &object, &istat))) istat = -1;
    const auto profile = istat < 0 ? nullptr : objectOf<qvlink::IImportProfile>(object);
    if (!profile) return failure();
    qvlink::IImportProfile& p = *profile;
    const QString source = textOfMember(p, &qvlink::IImportProfile::get_SourceData);
    const double s = leadingNumber(source);
    std::int32_t length = 0;
    if (win::FAILED(p.get_LRecl(&length))) length = 0;
    const QString report = textOfMember(p, &qvlink::IImportProfile::get_PcRptName);
    const QString autoImport = textOfMember(p, &qvlink::IImportProfile::get_AutoImp);
    texts_ = {};
    texts_.name = name_;
    texts_.server = server_->Name();
    texts_.fileName = textOfMember(p, &qvlink::IImportProfile::get_FileName);
    texts_.reportProfile = report.isEmpty() ? QStringLiteral("None") : report;
    texts_.sourceData =
        nameOf(source, {{2, "ASCII"}, {1, "EBCDIC"}, {5, "PDF Digital"}, {6, "PDF Scanned"}});
    texts_.carriageControl = s >= 5 ? QStringLiteral("N/A")
                                    : nameOf(textOfMember(p, &qvlink::IImportProfile::get_CrrtCntl),
                                             {{1, "PC"}, {3, "ANSI"}, {2, "Machine"}});
    if (autoImport.compare(u"N", Qt::CaseInsensitive) == 0)
        texts_.enabled = QStringLiteral("No");
    else if (autoImport.compare(u"Y", Qt::CaseInsensitive) == 0)
        texts_.enabled = QStringLiteral("Yes");
    else
        texts_.enabled = autoImport;
    texts_.lrecl = s == 1 ? QString::number(length) : QStringLiteral("N/A");
    return DialogLoad::show();
}

} // namespace desk
