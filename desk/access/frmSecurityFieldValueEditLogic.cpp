/*
 * Decides whether a field value editor may open and whether its result is accepted, reading the
 * server's field list but storing nothing. Load settles whether the field is fixed or chosen, and
 * OK relies on that, so Load must run first. An accepted OK leaves the field and value for the
 * caller to collect.
 */
#include "desk/access/frmSecurityFieldValueEditLogic.h"

#include "desk/access/TypedText.h"
#include "desk/server/AdministeredUser.h"
#include "desk/server/clsServer.h"
#include "desk/users/UserDialogs.h"

namespace desk {

std::optional<std::vector<SecurityFieldRow>>
securityFields(const std::shared_ptr<clsServer>& server)
{
    std::vector<SecurityFieldRow> rows;
    // Without a logged-on server the answer is an empty list, not nullopt: callers report nullopt
    // as a failure, while an empty list simply offers no field.
    if (!server || !server->LoggedOn()) return rows;
    std::optional<std::vector<SecurityFieldRow>> all = securityFieldRows(*server);
    if (!all) return std::nullopt;
    for (SecurityFieldRow& field : *all)
        if (!field.name.startsWith(u'<')) rows.push_back(std::move(field));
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

ui::MessageBoxRequest securityFieldListFailure(CallRoute route)
{
    return failureBox(QStringLiteral("Unable to get security field list."), route);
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
    // An empty collection is accepted; only one never set is refused, since OK could not then tell
    // a duplicate.
    if (!rows_)
        return closingWith<ValueEditOpening>(
            warning("Internal error, SecurityFieldValueColl is required."));
    // Remembered here because OK writes FieldName_ for a new value. Testing the name again at a
    // second OK would take the field as fixed and ignore a new choice.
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
    // Both field and value must match, and letter case counts: with Region/North among the rows,
    // Region/north and Area/North are still accepted.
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
