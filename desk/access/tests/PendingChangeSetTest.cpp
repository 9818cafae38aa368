// The pending change set's rules, kept by field name as the security fields dialog keys its
// rows: each sequence of edits on a list the server holds, and the requests OK then sends.
#include "desk/access/PendingChangeSet.h"
#include "desk/access/clsSecurityField.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace desk::test {
namespace {

using Set = PendingChangeSet<clsSecurityField>;

// The edits of a dialog whose rows are fields, each named by itself.
void add(Set& set, const QString& name, const QString& description)
{
    set.Add(name, {name, description, {}, {}});
}
void change(Set& set, const QString& name, const QString& description)
{
    set.Change(
        name, name,
        [&] {
            return clsSecurityField{name, {}, {}, {}};
        },
        [&](clsSecurityField& r) { r.Description = description; });
}
void remove(Set& set, const QString& name)
{
    set.Remove(name, [&](const clsSecurityField*) {
        return std::pair{name, clsSecurityField{name, {}, {}, {}}};
    });
}

// What OK sends, one line a request; `failAt` answers a failure to that request (1-based).
struct Sent {
    QStringList log;
    int failAt = 0;
    std::optional<QString> send(const QString& request)
    {
        log << request;
        if (log.size() == failAt) return QStringLiteral("refused");
        return std::nullopt;
    }
};
std::optional<Set::Refusal<QString>> refusedBy(Set& set, Sent& sent)
{
    return set.Apply<QString>(
        [&](const clsSecurityField& r) { return sent.send("delete " + r.FieldName); },
        [&](const clsSecurityField& r) {
            return sent.send("change " + r.FieldName + " " + r.Description);
        },
        [&](const clsSecurityField& r) {
            return sent.send("create " + r.FieldName + " " + r.Description);
        });
}
std::optional<QString> apply(Set& set, Sent& sent)
{
    const auto refused = refusedBy(set, sent);
    return refused ? std::optional(refused->failure) : std::nullopt;
}

struct Case {
    const char* name;
    std::function<void(Set&)> edits;
    QStringList sent;
};

TEST(PendingChangeSet, EachSequenceOfEditsSendsWhatTheServerNeeds)
{
    const Case cases[] = {
        {"nothing pending", [](Set&) {}, {}},
        {"added then removed",
         [](Set& s) {
             add(s, "REGION", "a");
             remove(s, "REGION");
         },
         {}},
        {"added then changed",
         [](Set& s) {
             add(s, "REGION", "a");
             change(s, "REGION", "b");
         },
         {"create REGION b"}},
        {"changed twice",
         [](Set& s) {
             change(s, "REGION", "a");
             change(s, "REGION", "b");
         },
         {"change REGION b"}},
        {"changed then removed",
         [](Set& s) {
             change(s, "REGION", "a");
             remove(s, "REGION");
         },
         {"delete REGION"}},
        {"removed then added again",
         [](Set& s) {
             remove(s, "REGION");
             add(s, "REGION", "new");
         },
         {"delete REGION", "create REGION new"}},
        {"phases in order whatever the order of edits",
         [](Set& s) {
             add(s, "C", "");
             change(s, "B", "x");
             remove(s, "A");
             remove(s, "D");
         },
         {"delete A", "delete D", "change B x", "create C "}},
    };
    for (const Case& c : cases) {
        Set set;
        c.edits(set);
        Sent sent;
        EXPECT_FALSE(apply(set, sent)) << c.name;
        EXPECT_EQ(sent.log, c.sent) << c.name;
        EXPECT_TRUE(set.empty()) << c.name;
    }
}

// The refused record leaves the set: the next OK sends the rest and never the refused one,
// which would block every later OK.
TEST(PendingChangeSet, ARefusedRecordLeavesTheSetAndTheNextOkSendsTheRest)
{
    Set set;
    for (const char* name : {"A", "B", "C"})
        remove(set, name);
    add(set, "D", "d");
    Sent sent{{}, 2};
    const auto refused = refusedBy(set, sent);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure, QStringLiteral("refused"));
    EXPECT_EQ(refused->phase, Set::Phase::Deletion);
    EXPECT_EQ(refused->key, QStringLiteral("B"));
    EXPECT_EQ(sent.log, (QStringList{"delete A", "delete B"}));
    EXPECT_EQ(set.deleted().size(), 1U);
    sent.failAt = 0;
    EXPECT_FALSE(apply(set, sent));
    EXPECT_EQ(sent.log, (QStringList{"delete A", "delete B", "delete C", "create D d"}));
    EXPECT_TRUE(set.empty());
}

// A row deleted and added again whose deletion the server refused is still on the server:
// its addition becomes a change of it (or nothing, when no change is needed).
TEST(PendingChangeSet, ARowAddedAgainAfterARefusedDeletionChangesWhatTheServerKept)
{
    for (const bool needsChange : {true, false}) {
        Set set;
        remove(set, "EMPLOYEE");
        add(set, "EMPLOYEE", "typed again");
        change(set, "REGION", "north");
        Sent sent{{}, 1};
        const auto refused = refusedBy(set, sent);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(set.KeptOnServer(refused->key, [&](clsSecurityField added) {
            return needsChange ? std::optional(added) : std::nullopt;
        }));
        EXPECT_FALSE(set.KeptOnServer(QStringLiteral("REGION"), [](clsSecurityField r) {
            return std::optional(r);
        })) << "no addition pending under that key";
        sent.failAt = 0;
        EXPECT_FALSE(apply(set, sent));
        const QStringList expected = needsChange
                                         ? QStringList{"delete EMPLOYEE", "change REGION north",
                                                       "change EMPLOYEE typed again"}
                                         : QStringList{"delete EMPLOYEE", "change REGION north"};
        EXPECT_EQ(sent.log, expected) << needsChange;
        EXPECT_TRUE(set.empty());
    }
}

} // namespace
} // namespace desk::test
