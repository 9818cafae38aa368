#include "desk/access/frmSecurityFieldValueEditLogic.h"

#include "desk/access/TypedText.h"
#include "desk/server/AccessSecurityObjects.h"
#include "desk/common/AdministeredUser.h"
#include "desk/common/ServerCall.h"
#include "desk/common/clsServer.h"
#include "desk/users/UserDialogs.h"

#include "qvlink/automation/QvLinkLib.h"

namespace desk {

std::optional<std::vector<SecurityFieldRow>>
securityFields(const std::shared_ptr<clsServer>& server)
{
    std::vector<SecurityFieldRow> rows;
    qvlink::IClient* client = connectionOf(server);
    if (!client) return rows;
    const bool whole = walkObjects<qvlink::ISecurityField>(
        [&](com::VARIANT* f) {
            return serverCall(client, &qvlink::IClient::GetFirstSecurityField, f);
        },
        [&](com::VARIANT* f) {
            return serverCall(client, &qvlink::IClient::GetNextSecurityField, f);
        },
        [&](qvlink::ISecurityField& field, WholeRead& read) {
            const QString name = read.text(field, &qvlink::ISecurityField::get_Name);
            const QString description = read.text(field, &qvlink::ISecurityField::get_Description);
            if (!name.startsWith(u'<')) rows.push_back({name, description});
        });
    if (!whole) return std::nullopt;
    return rows;
}

std::optional<QStringList> securityFieldNames(const std::shared_ptr<clsServer>& server)
{
    const auto fields = securityFields(server);
    if (!fields) return std::nullopt;
    QStringList names;
    for (const SecurityFieldRow& field : *fields)
        names << field.name;
    return names;
}

ui::MessageBoxRequest securityFieldListFailure(qvlink::IClient* client)
{
    return failureBox(QStringLiteral("Unable to get security field list."), client);
}

namespace {

ui::MessageBoxRequest warning(const char* text)
{
    return {QString::fromLatin1(text), ui::vbExclamation, QString()};
}

} // namespace

ValueEditOpening frmSecurityFieldValueEditLogic::Load()
{
    Ok_ = false;
    ValueEditOpening out;
    if (FieldName_.isEmpty() && !Server_)
        return closingWith<ValueEditOpening>(
            warning("Internal error, Server is required for new Value"));
    if (!rows_)
        return closingWith<ValueEditOpening>(
            warning("Internal error, SecurityFieldValueColl is required."));
    fixed_ = !FieldName_.isEmpty();
    out.fieldFixed = fixed_;
    if (!fixed_) {
        // A list that failed part way offers no field: one it left out would look undefined.
        auto fields = securityFieldNames(Server_);
        if (!fields)
            return closingWith<ValueEditOpening>(securityFieldListFailure(connectionOf(Server_)));
        out.fields = std::move(*fields);
        out.fieldsOffered = Server_->AuthorityLevel() == kSystemAdministrator;
    }
    return out;
}

ValueEditAnswer frmSecurityFieldValueEditLogic::OK(const std::optional<QString>& chosen,
                                                   const QString& value)
{
    using Focus = ValueEditAnswer::Focus;
    if (!fixed_) {
        if (!chosen) return {warning("Please select a Security Field."), Focus::Fields, value};
        FieldName_ = *chosen;
    }
    const QString text = withoutSpaces(value);
    if (text.isEmpty())
        return {warning("Please enter a value for this Security Field."), Focus::Value, text};
    if (rows_)
        for (const clsSecurityField& row : *rows_)
            if (row.FieldName == FieldName_ && row.Value == text)
                return {warning("Please enter a unique value for this Security Field."),
                        Focus::Value, text};
    Value_ = text;
    Ok_ = true;
    return {std::nullopt, Focus::None, text};
}

} // namespace desk
