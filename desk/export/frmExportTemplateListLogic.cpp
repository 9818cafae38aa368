#include "desk/export/frmExportTemplateListLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/DeletedElsewhere.h"
#include "desk/common/ExportProperty.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/clsServer.h"
#include "desk/export/frmExportTemplateUserListLogic.h"

#include "platform/com/Variant.h"

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;
using qvlink::IUserExpTempList;

constexpr std::int32_t kDefaultTest = 5;

ui::MessageBoxRequest errorBox(const QString& text)
{
    return {text, ui::vbCritical, QStringLiteral("Error")};
}

ExportTemplateFetch failed(const QString& text)
{
    return {nullptr, errorBox(text)};
}

template <class I>
void copyText(I& from, I& to, win::HRESULT (I::*get)(com::BSTR*), win::HRESULT (I::*put)(com::BSTR))
{
    (void)writeText(to, put, readText(from, get));
}

template <class I, class N>
void copyNumber(I& from, I& to, win::HRESULT (I::*get)(N*), win::HRESULT (I::*put)(N))
{
    (void)writeNumber(to, put, readNumber(from, get));
}

void copyTest(IExportTestField& from, IExportTestField& to)
{
    using T = IExportTestField;
    copyNumber(from, to, &T::get_Column, &T::put_Column);
    copyText(from, to, &T::get_FieldLevel, &T::put_FieldLevel);
    copyText(from, to, &T::get_FieldName, &T::put_FieldName);
    copyNumber(from, to, &T::get_FieldNum, &T::put_FieldNum);
    copyNumber(from, to, &T::get_Line, &T::put_Line);
    copyText(from, to, &T::get_TestForTrue, &T::put_TestForTrue);
    copyNumber(from, to, &T::get_TestType, &T::put_TestType);
    copyText(from, to, &T::get_TestValue, &T::put_TestValue);
    copyNumber(from, to, &T::get_Width, &T::put_Width);
}

void copyField(IExportField& from, IExportField& to)
{
    using F = IExportField;
    copyNumber(from, to, &F::get_Column, &F::put_Column);
    copyText(from, to, &F::get_ColumnName, &F::put_ColumnName);
    copyText(from, to, &F::get_ColumnType, &F::put_ColumnType);
    copyText(from, to, &F::get_FieldLevel, &F::put_FieldLevel);
    copyNumber(from, to, &F::get_FieldNumber, &F::put_FieldNumber);
    copyText(from, to, &F::get_FlagRepeatData, &F::put_FlagRepeatData);
    copyNumber(from, to, &F::get_Line, &F::put_Line);
    copyNumber(from, to, &F::get_TargetColPos, &F::put_TargetColPos);
    copyNumber(from, to, &F::get_TestFldCount, &F::put_TestFldCount);
    copyNumber(from, to, &F::get_Width, &F::put_Width);
}

void copySettings(IExportTemplate& from, IExportTemplate& to)
{
    using T = IExportTemplate;
    copyText(from, to, &T::get_ApplName, &T::put_ApplName);
    copyNumber(from, to, &T::get_ExportHeadings, &T::put_ExportHeadings);
    copyText(from, to, &T::get_ExportMethod, &T::put_ExportMethod);
    copyText(from, to, &T::get_FlagCollapseData, &T::put_FlagCollapseData);
    copyText(from, to, &T::get_FlagPassDataFile, &T::put_FlagPassDataFile);
    copyText(from, to, &T::get_FlagQuote, &T::put_FlagQuote);
    copyText(from, to, &T::get_FlagStartApp, &T::put_FlagStartApp);
    copyNumber(from, to, &T::get_FooterRows, &T::put_FooterRows);
    copyNumber(from, to, &T::get_HeaderRows, &T::put_HeaderRows);
    copyText(from, to, &T::get_PcRptName, &T::put_PcRptName);
    copyText(from, to, &T::get_QuoteChar, &T::put_QuoteChar);
    copyText(from, to, &T::get_SepChar, &T::put_SepChar);
    copyText(from, to, &T::get_TargetDataDir, &T::put_TargetDataDir);
    copyText(from, to, &T::get_TargetDataFile, &T::put_TargetDataFile);
}

// The object a member handed out, when it answered 0.
template <class I, class Call> com::ComPtr<I> made(Call call)
{
    com::Variant value;
    std::int32_t istat = -1;
    if (!win::SUCCEEDED(call(&value, &istat)) || istat != 0) return {};
    return objectOf<I>(value);
}

} // namespace

ExportTemplateListOpening frmExportTemplateListLogic::Load()
{
    TemplateSelected_.clear();
    ListChanged_ = false;
    ExportTemplateListOpening out;
    const auto fatal = [&](const QString& text) {
        out.message = ui::MessageBoxRequest{text, ui::vbCritical, QStringLiteral("Fatal Error")};
        return out;
    };
    if (!Server_) return fatal(QStringLiteral("Server Class is Nothing"));
    if (!RptVersion_) return fatal(QStringLiteral("Report Version Class is Nothing"));
    out.reportName = readText(*RptVersion_, &qvlink::IReportVersion::get_profile);
    out.names = templateNamesOf(*RptVersion_);
    return out;
}

ExportTemplateFetch frmExportTemplateListLogic::Fetch(const QString& name) const
{
    const auto t = made<IExportTemplate>([&](com::VARIANT* v, std::int32_t* s) {
        return RptVersion_->GetExportTemplate(toBstr(name).get(), v, s);
    });
    if (!t) return failed(QStringLiteral("GetExportTemplate Failure"));
    return {t, std::nullopt};
}

ui::MessageBoxRequest frmExportTemplateListLogic::deleteQuestion()
{
    return {QStringLiteral("Deleting this template will delete it\r\nfor all users. Continue "
                           "with deletion?"),
            ui::vbYesNo, QStringLiteral("Delete Export Template?")};
}

std::optional<ui::MessageBoxRequest> frmExportTemplateListLogic::Delete(const QString& name)
{
    std::int32_t istat = -1;
    (void)RptVersion_->DeleteExportTemplate(toBstr(name).get(), &istat);
    // A refused delete leaves the template stored, so its entry stays.
    if (istat != 0) return errorBox(QStringLiteral("DeleteExportTemplate Failure"));
    ListChanged_ = true;
    return std::nullopt;
}

ExportTemplateFetch frmExportTemplateListLogic::Copy(const QString& name) const
{
    const ExportTemplateFetch source = Fetch(name);
    if (!source.templ) return source;
    IExportTemplate& from = *source.templ;
    const auto copy = made<IExportTemplate>(
        [&](com::VARIANT* v, std::int32_t* s) { return RptVersion_->CreateExportTemplate(v, s); });
    if (!copy) return failed(QStringLiteral("CreateExportTemplate Failure"));
    copySettings(from, *copy);
    (void)writeText(*copy, &IExportTemplate::put_Description, QStringLiteral("Copy"));
    // The copy is its maker's, as a new template is: the server stores a user's template only
    // under their own name, so a copy of another user's template would never be stored.
    (void)writeText(*copy, &IExportTemplate::put_Owner, Server_ ? Server_->userID() : QString());
    const std::int32_t count = readNumber(from, &IExportTemplate::get_FieldCount);
    for (std::int32_t k = 0; k < count; ++k) {
        const auto field = made<IExportField>(
            [&](com::VARIANT* v, std::int32_t* s) { return from.GetExportField(k, v, s); });
        if (!field) return failed(QStringLiteral("GetExportField Failure"));
        const auto target = made<IExportField>(
            [&](com::VARIANT* v, std::int32_t* s) { return copy->CreateExportField(v, s); });
        if (!target) return failed(QStringLiteral("CreateExportField Failure"));
        copyField(*field, *target);
        for (std::int32_t t = 0; t < kDefaultTest; ++t) {
            const auto test = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
                return field->GetExportTestField(t, v, s);
            });
            if (!test) continue;
            const auto made_ = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
                return target->CreateExportTestField(v, s);
            });
            if (!made_) return failed(QStringLiteral("CreateExportTestField Failure"));
            copyTest(*test, *made_);
        }
        const auto standard = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
            return field->GetExportTestField(kDefaultTest, v, s);
        });
        if (!standard) return failed(QStringLiteral("GetExportTestField Default Failure"));
        const auto targetStandard = made<IExportTestField>([&](com::VARIANT* v, std::int32_t* s) {
            return target->GetExportTestField(kDefaultTest, v, s);
        });
        if (!targetStandard)
            return failed(QStringLiteral("GetExportTestField Default Failure Failure"));
        copyTest(*standard, *targetStandard);
    }
    return {copy, std::nullopt};
}

std::optional<ui::MessageBoxRequest> frmExportTemplateListLogic::CopyStored(const QString& name)
{
    ListChanged_ = true;
    // The copy is on the server whatever happens here: a user who has templates assigned
    // would not be offered it, and copying again is refused as not unique, so the box says
    // so and offers to add it again or to remove it.
    const auto notAdded = [&](const char* failure, const QStringList& gone = {}) {
        ui::MessageBoxRequest question = errorBox(QString::fromLatin1(failure));
        if (!gone.isEmpty())
            question.text += QStringLiteral("\r\n\r\nYour assigned templates name ") +
                             gone.join(QStringLiteral(", ")) +
                             QStringLiteral(", which another user has deleted since; the server "
                                            "takes your list again once they are removed from "
                                            "it (Export Template User List).");
        question.text += QStringLiteral("\r\n\r\nThe export template ") + name +
                         QStringLiteral(" was saved, but it was not added to the templates "
                                        "assigned to you.\r\n\r\nYes: add it again.\r\nNo: "
                                        "delete the copy.\r\nCancel: keep it as it is.");
        question.style = ui::vbYesNoCancel | ui::vbExclamation;
        return question;
    };
    const auto list = made<IUserExpTempList>([&](com::VARIANT* v, std::int32_t* s) {
        return RptVersion_->CreateUserExportTemplateList(v, s);
    });
    if (!list) return notAdded("CreateUserExportTemplateList Failure");
    com::Variant listed, number;
    std::int32_t istat = -1;
    // A user without assigned templates is offered every template: nothing to assign.
    if (!win::SUCCEEDED(list->GetFirstExportTemplate(&listed, &number, &istat)) || istat != 0)
        return std::nullopt;
    // The names the list holds, for the box when the server refuses it.
    QStringList names;
    while (istat == 0) {
        names << textOf(listed);
        if (!win::SUCCEEDED(list->GetNextExportTemplate(&listed, &number, &istat))) break;
    }
    (void)list->AssignExportTemplate(toBstr(name).get(), &istat);
    if (istat != 0) return notAdded("AssignUserExportTemplateList Failure");
    (void)list->Update(&istat);
    if (istat != 0)
        return notAdded("UserExportTemplateList Update Failure",
                        goneFrom(names, templateNamesOf(*RptVersion_)));
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmExportTemplateListLogic::RemoveCopy(const QString& name)
{
    std::int32_t istat = -1;
    if (win::FAILED(RptVersion_->DeleteExportTemplate(toBstr(name).get(), &istat)) || istat != 0)
        return errorBox(QStringLiteral("The copy ") + name +
                        QStringLiteral(" could not be deleted; it stays on the server."));
    return std::nullopt;
}

} // namespace desk
