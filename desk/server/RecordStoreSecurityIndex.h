#pragma once
// The security index criteria of an owner as the record store compares them: the criteria are
// one value ("Criteria"), as they are read together as one condition on who sees which
// pages; rows merged one by one from two administrators could make a condition neither
// meant. A change of the other administrator survives, or the user is asked when both
// changed them.
#include "desk/server/FieldValuesKind.h"
#include "desk/server/Handles.h"
#include "desk/server/RecordFields.h"
#include "desk/server/RecordStore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qvlink {
struct IClient;
struct ISecurityIndex;
} // namespace qvlink

namespace desk {

struct SecurityCriterion {
    std::int32_t field = 0;
    std::int32_t compare = 0;
    QString securityField;
    std::int32_t connector = 0;
    bool operator==(const SecurityCriterion&) const = default;
};
using SecurityCriteria = std::vector<SecurityCriterion>;

// The index's criteria in their order; nothing when they could not be read whole.
[[nodiscard]] std::optional<SecurityCriteria>
readSecurityCriteria(const SecurityIndexHandle& index);
// Replaces the index's criteria in memory (stored by its Update); false when the index
// refused a step.
[[nodiscard]] bool putSecurityCriteria(const SecurityIndexHandle& index,
                                       const SecurityCriteria& criteria);

struct SecurityIndexKey {
    QString owner;
    QString report;
    std::int32_t number = 0;
};

namespace securityindex {
// The criteria as one value: one line a criterion.
inline constexpr std::string_view Criteria = "Criteria";
// Read from and put into the index (defined where its members are known); a put the index
// refused leaves it not to be stored.
[[nodiscard]] std::optional<QString> readCriteria(qvlink::ISecurityIndex& index);
[[nodiscard]] ServerResult writeCriteria(qvlink::ISecurityIndex& index, const QString& text);
// What the criteria test, whatever they compare it by: what tells an index made anew.
[[nodiscard]] QStringList testedFields(const QString& criteria);
} // namespace securityindex

// The client, and the index the dialog edited, which the store writes through.
struct SecurityIndexContext {
    qvlink::IClient& client;
    SecurityIndexHandle index;
};

struct SecurityIndexCriteriaTraits : FieldValuesKind<SecurityIndexCriteriaTraits> {
    using Key = SecurityIndexKey;
    using Context = SecurityIndexContext;
    using Object = qvlink::ISecurityIndex;
    static constexpr std::string_view kind = "security index criteria";
    static constexpr RecordHooks hooks{
        .madeAnew = MadeAnew::Merged, .ownLogon = true, .fields = true};
    [[nodiscard]] static qvlink::IClient* logon(Context& context) { return &context.client; }

    // The server keeps nothing that tells an index made anew under the key: one whose
    // criteria test none of the fields loaded is taken for another.
    static constexpr RecordField<Object> fields[] = {
        {securityindex::Criteria,
         FieldMerge::ValueByValue,
         true,
         nullptr,
         {},
         &securityindex::readCriteria,
         &securityindex::writeCriteria,
         &securityindex::testedFields,
         "criteria's fields"},
    };
    // The record of an index holding `criteria`.
    [[nodiscard]] static Record holding(const SecurityCriteria& criteria);

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static ServerRecord<Record> read(Context& context, const Key& key);
    // The last criterion, and it alone, ends the list.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // Into the index the dialog edited, which then stores it.
    [[nodiscard]] static ServerResult write(Context& context, const Key& key, const Record& record);
};

} // namespace desk
