#pragma once
// The security index criteria of an owner as the record store weighs them: the criteria are
// one value ("Criteria"), as they are read together as one condition on who sees which
// pages; rows merged one by one from two administrators could make a condition neither
// meant. A change of the other administrator survives, or the user is asked when both
// changed them.
#include "desk/server/RecordStore.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

struct SecurityIndexRecord {
    // The object the dialog edited, which the store writes through.
    SecurityIndexHandle index;
    SecurityCriteria criteria;
};

struct SecurityIndexCriteriaTraits {
    using Record = SecurityIndexRecord;
    using Key = SecurityIndexKey;
    using Context = qvlink::IClient;
    static constexpr std::string_view kind = "security index criteria";
    static constexpr RecordHooks hooks{.madeAnew = MadeAnew::Weighed};

    [[nodiscard]] static QString what(const Key& key);
    [[nodiscard]] static Held<Record> read(Context& client, const Key& key);
    [[nodiscard]] static StoredValues values(const Record& record);
    [[nodiscard]] static Record merged(const Record& edited, const StoredValues& values);
    // The last criterion, and it alone, ends the list.
    [[nodiscard]] static std::optional<QString> rules(const Record& record);
    // The server keeps nothing that tells an index made anew under the key: one whose
    // criteria test none of the fields loaded is taken for another.
    [[nodiscard]] static std::optional<ui::MessageBoxRequest>
    madeAnewQuestion(const Record& loaded, const Record& held, const Key& key);
    [[nodiscard]] static ServerResult write(Context& client, const Key& key, const Record& record);
};

} // namespace desk
