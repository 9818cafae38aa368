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
std::optional<QString> apply(Set& set, Sent& sent)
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

TEST(PendingChangeSet, AfterAFailureTheNextOkGoesOnFromTheFailedRecord)
{
    Set set;
    for (const char* name : {"A", "B", "C"})
        remove(set, name);
    add(set, "D", "d");
    Sent sent{{}, 2};
    EXPECT_EQ(apply(set, sent), QStringLiteral("refused"));
    EXPECT_EQ(sent.log, (QStringList{"delete A", "delete B"}));
    EXPECT_EQ(set.deleted().size(), 2U);
    sent.failAt = 0;
    EXPECT_FALSE(apply(set, sent));
    EXPECT_EQ(sent.log,
              (QStringList{"delete A", "delete B", "delete B", "delete C", "create D d"}));
    EXPECT_TRUE(set.empty());
}

} // namespace
} // namespace desk::test
