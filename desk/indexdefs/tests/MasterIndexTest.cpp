// The master index dialogs' logic over the real QvLink objects and the stand-in server with
// the demo catalogue, to which the fixture adds report indexes of chosen layouts: which
// indexes are offered, assigning and removing, OK and its checks, the prompts, the
// "Assign Index" number and the properties.
#include "qvlink/automation/QvLinkLib.h"

#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/indexdefs/frmMasterIndexDefLogic.h"
#include "desk/indexdefs/frmMasterIndexPromptsLogic.h"
#include "desk/indexdefs/frmMasterIndexPropertiesLogic.h"
#include "desk/indexdefs/frmPromptLogic.h"
#include "desk/indexdefs/frmVersionsToKeepLogic.h"
#include "desk/server/AutomationText.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/IndexDefHandedOut.h"
#include "desk/server/IndexFieldMembers.h"
#include "platform/com/Object.h"
#include "testserver/CatalogueLookup.h"
#include "testserver/Fault.h"
#include "testserver/ServerState.h"

#include <functional>
#include <string_view>

namespace desk::test {
namespace {

constexpr std::uint8_t kInsertMasterIndexRequest = 108;
constexpr std::uint8_t kProfileListRequest = 71;
constexpr std::uint8_t kReportDefinitionRequest = 152;
constexpr std::uint8_t kMasterIndexDefRequest = 74;
constexpr std::uint8_t kMasterIndexList = 73;

using qvlink::IMasterIndexDef;
// Members read as the test sees them: a read that fails fails the test.
namespace fm {
// The getter comes in as a member pointer, so one helper reads any string property of any
// interface. The check is an EXPECT: a failed read marks the test failed, but the call still
// returns and the test goes on with whatever the Bstr then holds.
template <class I> QString text(I& object, win::HRESULT (I::*get)(com::BSTR*))
{
    com::Bstr value;
    EXPECT_EQ((object.*get)(value.out()), win::S_OK);
    return fromBstr(value);
}
// A getter that fails without writing its result yields 0 here. A test expecting 0, such as a
// field count after a rollback, is still not passed by mistake, because the failed HRESULT is
// recorded too.
template <class I> std::int32_t number(I& object, win::HRESULT (I::*get)(std::int32_t*))
{
    std::int32_t value = 0;
    EXPECT_EQ((object.*get)(&value), win::S_OK);
    return value;
}
} // namespace fm

// Builds one field of a server-side index. The order counts from 1 within the index. Type and
// length come back through masterFields once the index is assigned first: field("N", 1, 10, 1) is
// read there as "N 1/10".
testserver::IndexFieldDef field(const char* name, int type, int length, int order)
{
    testserver::IndexFieldDef f;
    f.name = name;
    f.type = type;
    f.length = length;
    f.order = order;
    return f;
}

// The number, not the name, is what an assignment refers to: index 3 of TRIALBL kept in 5 versions
// is later read as "TRIALBL:3/5". The fields are taken by value and moved in, so a braced list can
// be passed directly.
testserver::IndexDefinition index(int number, const char* name,
                                  std::vector<testserver::IndexFieldDef> fields)
{
    testserver::IndexDefinition d;
    d.number = number;
    d.name = name;
    d.fields = std::move(fields);
    return d;
}

// A master index definition that hands every member to a real one, but fails the creation
// of its second master field, and, when asked, the walk of its assignments after the first
// or the removal of one.
class SecondFieldFails : public com::Object<SecondFieldFails, IMasterIndexDef> {
public:
    // The wrapper shares the real definition with the test. A test that keeps its own pointer to
    // the real object can look behind the wrapper and see what an operation that failed halfway
    // left there.
    explicit SecondFieldFails(com::ComPtr<IMasterIndexDef> real) : real_(std::move(real)) {}

    HRESULT get_FieldCount(std::int32_t* v) override { return real_->get_FieldCount(v); }
    HRESULT get_Name(BSTR* v) override { return real_->get_Name(v); }
    HRESULT put_Name(BSTR v) override { return real_->put_Name(v); }
    HRESULT GetIndexField(std::int32_t n, VARIANT* f, std::int32_t* s) override
    {
        return real_->GetIndexField(n, f, s);
    }
    HRESULT InsertDB(std::int32_t* s) override { return real_->InsertDB(s); }
    // The call itself succeeds and the failure travels in the status, -1 with S_OK, so a caller
    // that looks at the HRESULT alone would take the field for created. The count is raised before
    // the comparison: call 1 reaches the real object, call 2 fails and call 3 and later ones pass
    // again.
    HRESULT CreateIndexField(VARIANT* f, std::int32_t* s) override
    {
        if (++created_ == 2) {
            *s = -1;
            return win::S_OK;
        }
        return real_->CreateIndexField(f, s);
    }
    HRESULT GetAssignedProfileIndex(BSTR p, std::int32_t n, VARIANT* a, std::int32_t* s) override
    {
        return real_->GetAssignedProfileIndex(p, n, a, s);
    }
    HRESULT NewAssignedProfileIndex(VARIANT* a, std::int32_t* s) override
    {
        return real_->NewAssignedProfileIndex(a, s);
    }
    // When refused, the real definition is not called, so the entry stays in it. The refusal is
    // again S_OK with status -1, as in CreateIndexField, and the caller has to read the status to
    // notice it.
    HRESULT RemoveAssignedProfileIndex(BSTR p, std::int32_t n, std::int32_t* s) override
    {
        if (refuseRemoval) {
            *s = -1;
            return win::S_OK;
        }
        return real_->RemoveAssignedProfileIndex(p, n, s);
    }
    HRESULT GetFirstAssignedProfileIndex(VARIANT* a, std::int32_t* s) override
    {
        return real_->GetFirstAssignedProfileIndex(a, s);
    }
    // Here the failure is the HRESULT, and neither output is written. GetFirstAssignedProfileIndex
    // keeps working, so a walk over three assignments delivers one and then an error. Code that
    // took any failure for the end of the list would believe the definition holds a single
    // assignment.
    HRESULT GetNextAssignedProfileIndex(VARIANT* a, std::int32_t* s) override
    {
        if (breakAssignedWalk) return win::E_FAIL;
        return real_->GetNextAssignedProfileIndex(a, s);
    }
    HRESULT DeleteIndexField(BSTR n, std::int32_t* s) override
    {
        return real_->DeleteIndexField(n, s);
    }
    HRESULT GetFirstIndexField(VARIANT* f, std::int32_t* s) override
    {
        return real_->GetFirstIndexField(f, s);
    }
    HRESULT GetNextIndexField(VARIANT* f, std::int32_t* s) override
    {
        return real_->GetNextIndexField(f, s);
    }

    // Both faults start switched off so that a dialog can load the whole definition first. The
    // test keeps a pointer to the wrapper and switches them on after Load, while the logic holds
    // the same object.
    bool breakAssignedWalk = false;
    bool refuseRemoval = false;

private:
    com::ComPtr<IMasterIndexDef> real_;
    // Counts over the whole life of the wrapper and is not reset, so the failure happens once per
    // object, not once per assignment.
    int created_ = 0;
};

class MasterIndexTest : public DeskTest {
protected:
    // The catalogue is changed before the logon, so the session and the dialog logic start from
    // the new indexes. The ASSERT on the logon is fatal inside SetUp, and GoogleTest then skips
    // the test body, which would otherwise use a null server.
    void SetUp() override
    {
        DeskTest::SetUp();
        // TRIALBL gets indexes of chosen layouts, STOCK one of TRIALBL's layouts.
        demo_.server().inspect([](testserver::ServerState& s) {
            // The layouts sit on the edges of the rules. KEY50 adds up to 10 + 40 = 50 characters
            // and KEY51 to 10 + 41 = 51, one on each side of the limit. NUMALPHA and ALPHANUM hold
            // the same two fields in opposite order. STOCK's index has NUMALPHA's types and
            // lengths, 1/10 and 2/20, under other field names. NOFIELDS has no key at all.
            for (testserver::Profile& p : s.catalogue.profiles) {
                if (p.name == "TRIALBL")
                    p.indexes = {index(1, "KEY50", {field("A", 2, 10, 1), field("B", 2, 40, 2)}),
                                 index(2, "KEY51", {field("A", 2, 10, 1), field("B", 2, 41, 2)}),
                                 index(3, "NUMALPHA", {field("N", 1, 10, 1), field("A", 2, 20, 2)}),
                                 index(4, "ALPHANUM", {field("A", 2, 20, 1), field("N", 1, 10, 2)}),
                                 index(5, "NOFIELDS", {})};
                if (p.name == "STOCK")
                    p.indexes = {index(1, "ITEM AND NAME",
                                       {field("ITEM", 1, 10, 1), field("NAME", 2, 20, 2)})};
            }
            // profileLists lies beside the catalogue in the server state. It is emptied whenever a
            // test needs the profile list to follow a change of the profiles, so that nothing in
            // it dates from before.
            s.profileLists.clear();
        });
        server_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server_);
        logic_.setServer(server_);
    }

    // With no setMasterIndex before it, Load begins a new definition and existing() stays false.
    // The ASSERTs leave this helper, not the calling test, which runs on after a failed load with
    // the failure recorded.
    void loadNew()
    {
        const auto answer = logic_.Load();
        ASSERT_FALSE(answer.closes);
        ASSERT_TRUE(answer.boxes.empty());
    }
    // Asks the connection for the definition again on each call, so it tells what the server
    // holds, as opposed to logic_.MasterIndex(), which is the copy being edited. The result is
    // null when no definition has that name, and tests use this to show that nothing was stored.
    com::ComPtr<IMasterIndexDef> stored(const QString& name)
    {
        return handedOut<IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* istat) {
            return server_->ServerConnection()->GetMasterIndexDef(toBstr(name).get(), item, istat);
        });
    }
    // Refreshes the list inside logic_ as well as returning its names. row() and assign() search
    // that same list, which is why tests call this once before their first assignment even when
    // they discard the result.
    QStringList offered(const QStringList& reports = {"TRIALBL", "STOCK"})
    {
        const Boxes boxes = logic_.RefreshAvailableIndexes(reports);
        EXPECT_TRUE(boxes.empty())
            << (boxes.empty() ? std::string() : boxes[0].request().text.toStdString());
        QStringList names;
        for (const MasterAvailableRow& row : logic_.available())
            names << row.profile + QLatin1Char(':') + row.index;
        return names;
    }
    // Searches the list as last refreshed and asks the server nothing. A missing entry is a
    // non-fatal failure and an empty row is returned, so the Assign that follows still runs, with
    // blank names.
    MasterAvailableRow row(const QString& profileAndIndex)
    {
        for (const MasterAvailableRow& r : logic_.available())
            if (r.profile + QLatin1Char(':') + r.index == profileAndIndex) return r;
        ADD_FAILURE() << profileAndIndex.toStdString() << " is not offered";
        return {};
    }
    // The reports are handed on because Assign refreshes the available list itself; the
    // eligibility test reads available() straight after an assignment without another refresh. Any
    // box counts as a failure here, so tests that expect a refusal call logic_.Assign directly.
    bool assign(const QString& profileAndIndex, std::int32_t versions = 3,
                const QStringList& reports = {"TRIALBL", "STOCK"})
    {
        const auto answer = logic_.Assign(row(profileAndIndex), versions, reports);
        EXPECT_TRUE(answer.boxes.empty());
        return answer.assigned;
    }
    // The master fields as type/length pairs, and the assignments as profile:number/versions.
    static QStringList masterFields(IMasterIndexDef& definition)
    {
        // The definition keeps the position of the walk, since GetNextIndexField takes none, so
        // two walks over one object must not be interleaved. The loop ends when no object is
        // handed out. The text is the display prompt, not the index field's own name: "A 2/20"
        // becomes "Account name 2/20" once the prompt is changed.
        QStringList fields;
        for (auto f = handedOut<qvlink::IMasterIndexFld>([&](com::VARIANT*i, std::int32_t*s) {
                 return definition.GetFirstIndexField(i, s);
             });
             f; f = handedOut<qvlink::IMasterIndexFld>([&](com::VARIANT*i, std::int32_t*s) {
                    return definition.GetNextIndexField(i, s);
                }))
            fields << fm::text(*f, &qvlink::IMasterIndexFld::get_DisplayText) + QLatin1Char(' ') +
                          QString::number(fm::number(*f, &qvlink::IMasterIndexFld::get_Type)) +
                          QLatin1Char('/') +
                          QString::number(fm::number(*f, &qvlink::IMasterIndexFld::get_Length));
        return fields;
    }
    // Entries come in the order the definition holds them, and the comparisons in the tests
    // include that order. INVOICE's index 1 kept in 24 versions reads "INVOICE:1/24". Like
    // masterFields, this works on the edited copy as well as on one read from the server.
    static QStringList assignments(IMasterIndexDef& definition)
    {
        using A = qvlink::IMasterIndexAssignedProfIndex;
        QStringList entries;
        for (auto a = handedOut<A>([&](com::VARIANT*i, std::int32_t*s) {
                 return definition.GetFirstAssignedProfileIndex(i, s);
             });
             a; a = handedOut<A>([&](com::VARIANT*i, std::int32_t*s) {
                    return definition.GetNextAssignedProfileIndex(i, s);
                }))
            entries << fm::text(*a, &A::get_ProfileName) + QLatin1Char(':') +
                           QString::number(fm::number(*a, &A::get_IndexNumber)) + QLatin1Char('/') +
                           QString::number(fm::number(*a, &A::get_VersionsToKeep));
        return entries;
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
    frmMasterIndexDefLogic logic_;
};

TEST_F(MasterIndexTest, EligibilityFollowsTheLayoutOfTheFirstAssignment)
{
    // KEY51 is the one index missing from the list below, its key being one character over the
    // limit. NOFIELDS is offered, as an empty key fits as well.
    loadNew();
    EXPECT_FALSE(logic_.existing());
    // Nothing assigned: every index whose key fits 50 characters, whatever its layout.
    EXPECT_EQ(offered(), (QStringList{"TRIALBL:KEY50", "TRIALBL:NUMALPHA", "TRIALBL:ALPHANUM",
                                      "TRIALBL:NOFIELDS", "STOCK:ITEM AND NAME"}));

    // The first assignment copies NUMALPHA's fields, 1/10 then 2/20, into the master index, and
    // these become the yardstick. STOCK's index matches although its fields have other names;
    // ALPHANUM has the same fields in the wrong order, KEY50 has 2/10 and 2/40, and NOFIELDS has
    // nothing to match.
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:NUMALPHA"), 5));
    EXPECT_EQ(masterFields(*objectIn(logic_.MasterIndex())), (QStringList{"N 1/10", "A 2/20"}));
    // Only the same types and lengths in the same order, and not the assigned index again.
    EXPECT_EQ(logic_.available().size(), 1u);
    EXPECT_EQ(offered(), QStringList{"STOCK:ITEM AND NAME"});
    ASSERT_TRUE(assign(QStringLiteral("STOCK:ITEM AND NAME"), 7));
    EXPECT_TRUE(offered().isEmpty());

    // Removing one offers it again; removing all, the next assignment sets a new layout.
    ASSERT_TRUE(logic_.Remove({0}, {"TRIALBL", "STOCK"}).empty());
    // The row removed was NUMALPHA, the very assignment that set the layout. The master fields
    // outlast it while STOCK's assignment remains, so NUMALPHA fits again and ALPHANUM still does
    // not.
    EXPECT_EQ(offered(), QStringList{"TRIALBL:NUMALPHA"});
    // STOCK's row has moved up to 0. With the last assignment the master fields go too, which the
    // field count of 0 shows; if they stayed, ALPHANUM could not be assigned next.
    ASSERT_TRUE(logic_.Remove({0}, {"TRIALBL", "STOCK"}).empty());
    EXPECT_TRUE(logic_.assigned().empty());
    EXPECT_EQ(fm::number(*objectIn(logic_.MasterIndex()), &IMasterIndexDef::get_FieldCount), 0);
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:ALPHANUM")));
    EXPECT_EQ(masterFields(*objectIn(logic_.MasterIndex())), (QStringList{"A 2/20", "N 1/10"}));
    EXPECT_TRUE(offered().isEmpty());
}

// The first of the selected reports deleted by another user, or its read refused: it is reported
// as what it is, and the report after it is still offered.
TEST_F(MasterIndexTest, AReportThatCannotBeReadLeavesTheReportsAfterItOffered)
{
    // Each case carries the way to break the server and the exact text expected for it. The two
    // failures look alike to the user, who merely misses the report, so the texts have to tell a
    // refused read from a deleted profile.
    struct Case {
        const char* what;
        std::function<void(DemoServer&)> fail;
        QString reported;
    };
    // In this order: the refused read leaves the profile there for the deletion.
    const Case cases[] = {
        {"read refused",
         [](DemoServer& demo) {
             // One injected fault answers one request. TRIALBL is read first and takes the error;
             // the read of STOCK's definition that follows is answered normally.
             demo.server().injectFault(
                 testserver::Fault::answering(1).onOpcode(kReportDefinitionRequest));
         },
         QStringLiteral("Error getting Report Profile Definition for Report: TRIALBL")},
        {"deleted elsewhere",
         [](DemoServer& demo) {
             demo.server().inspect([](testserver::ServerState& s) {
                 auto& profiles = s.catalogue.profiles;
                 profiles.erase(std::remove_if(profiles.begin(), profiles.end(),
                                               [](const testserver::Profile& p) {
                                                   return p.name == "TRIALBL";
                                               }),
                                profiles.end());
             });
         },
         QStringLiteral("The report profile TRIALBL no longer exists on the server: another user "
                        "has deleted it.")},
    };
    loadNew();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fail(demo_);
        // Called directly and not through offered(), which counts any box as a failure. Exactly
        // one box is expected, for TRIALBL, while the list must hold STOCK's index.
        const Boxes boxes = logic_.RefreshAvailableIndexes({"TRIALBL", "STOCK"});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].request().text, c.reported);
        QStringList names;
        for (const MasterAvailableRow& offer : logic_.available())
            names << offer.profile + QLatin1Char(':') + offer.index;
        EXPECT_EQ(names, QStringList{"STOCK:ITEM AND NAME"});
    }
}

TEST_F(MasterIndexTest, AFieldLessFirstIndexLeavesNothingFurtherToOffer)
{
    loadNew();
    (void)offered();
    // No fields are copied, so the field count stays 0 although an assignment exists. The rule
    // must therefore depend on whether anything is assigned, not on the field count; otherwise the
    // dialog would look untouched and offer every layout again.
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:NOFIELDS")));
    EXPECT_EQ(fm::number(*objectIn(logic_.MasterIndex()), &IMasterIndexDef::get_FieldCount), 0);
    EXPECT_TRUE(offered().isEmpty());
}

TEST_F(MasterIndexTest, AFailedFirstAssignmentLeavesNeitherAssignmentNorMasterFields)
{
    // The definition is created by hand so that it can be wrapped before the dialog gets it.
    // setMasterIndex comes before loadNew, so Load works on the wrapped object, and `real` stays
    // in the test's hands for the checks behind the wrapper.
    com::Variant made;
    std::int32_t istat = -1;
    ASSERT_EQ(server_->ServerConnection()->CreateMasterIndexDef(&made, &istat), 0);
    const auto real = objectOf<IMasterIndexDef>(made);
    logic_.setMasterIndex(handleOf(com::makeObject<SecondFieldFails>(real).as<IMasterIndexDef>()));
    loadNew();
    (void)offered();
    // NUMALPHA has two fields: N is created in the real definition, then A is refused. Both N and
    // the assignment must be taken back. A leftover N would set a layout that no assignment stands
    // for, and DefinitionChanged() must go on saying that there is nothing to save.
    const auto answer = logic_.Assign(row(QStringLiteral("TRIALBL:NUMALPHA")), 4, {"TRIALBL"});
    EXPECT_FALSE(answer.assigned);
    ASSERT_EQ(answer.boxes.size(), 1u);
    EXPECT_EQ(answer.boxes[0].request().text, QStringLiteral("Error creating Master Index Field."));
    EXPECT_TRUE(assignments(*real).isEmpty());
    EXPECT_EQ(fm::number(*real, &IMasterIndexDef::get_FieldCount), 0);
    EXPECT_TRUE(logic_.assigned().empty());
    EXPECT_FALSE(logic_.DefinitionChanged());

    // A report deleted on the server after it was listed: no box icon, nothing assigned.
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.profiles,
                      [](const testserver::Profile& p) { return p.name == "STOCK"; });
        s.profileLists.clear();
    });
    // The row is built by hand, as a list shown before the deletion would still contain it. The
    // wrapper has used up its failure by now and would let further fields through, so the error
    // seen below comes from reading the profile.
    const MasterAvailableRow stock{QStringLiteral("STOCK"), QStringLiteral("ITEM AND NAME"),
                                   QStringLiteral("Page"), 1};
    const auto gone = logic_.Assign(stock, 4, {"TRIALBL"});
    ASSERT_EQ(gone.boxes.size(), 1u);
    EXPECT_EQ(gone.boxes[0].request().text, QStringLiteral("Error getting Report Profile."));
    EXPECT_EQ(gone.boxes[0].request().style, ui::vbOKOnly);
    // The style has no icon bits, so a caller could not tell from it that this box reports an
    // error. The kind has to carry that.
    EXPECT_EQ(gone.boxes[0].kind(), ActionBox::Kind::Failure) << "whatever its icon";
    EXPECT_TRUE(assignments(*real).isEmpty());
}

// CUSTNO's assignments whose walk breaks off after the first: OK does not take the one read
// for all it holds (the store would take the others for removed here), and says why; a
// removal the definition refuses keeps its row and is reported.
TEST_F(MasterIndexTest, AnAssignmentWalkThatBreaksOffOrARefusedRemovalIsReportedAndStoresNothing)
{
    // The wrapper is kept in a typed pointer beside the handle given to the logic, because its
    // faults are switched on after Load has read all three assignments.
    const auto faulty = com::makeObject<SecondFieldFails>(stored(QStringLiteral("CUSTNO")));
    logic_.setMasterIndex(handleOf(faulty.as<IMasterIndexDef>()));
    ASSERT_TRUE(logic_.Load().boxes.empty());
    ASSERT_EQ(logic_.assigned().size(), 3u);
    // Read through a separate object straight from the server, so neither the wrapper's faults nor
    // the dialog's edits can colour the comparison at the end.
    const QStringList onServer = assignments(*stored(QStringLiteral("CUSTNO")));

    // The row may go only after the definition has let the entry go. If the list dropped it first,
    // the user would see two assignments while OK still stored three.
    faulty->refuseRemoval = true;
    const Boxes refused = logic_.Remove({0}, {});
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused[0].request().text, QStringLiteral("Error removing Assigned Index."));
    EXPECT_EQ(logic_.assigned().size(), 3u) << "the row the definition kept stays";

    faulty->breakAssignedWalk = true;
    // The walk now yields INVOICE and then an error. Storing at that point could cost the
    // definition STMTS and GLEDGER, so OK has to stop before anything is sent.
    const auto answer = logic_.OK(QString());
    EXPECT_FALSE(answer.closes);
    ASSERT_TRUE(answer.box);
    EXPECT_EQ(answer.box->text, QStringLiteral("Error getting Assigned Profile Indexes."));
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))), onServer) << "nothing was stored";
}

TEST_F(MasterIndexTest, OkChecksInOrderAndSavesTheDefinitionAsAssigned)
{
    loadNew();
    // Unchanged: nothing is sent and no box shows.
    demo_.server().clearRequestLog();
    // The first of the checks is whether anything changed at all. It comes before the name check,
    // so an untouched new definition with no name closes quietly, and the empty request log shows
    // that not even the name list was read.
    auto answer = logic_.OK(QString());
    EXPECT_TRUE(answer.closes);
    EXPECT_FALSE(answer.box);
    EXPECT_TRUE(demo_.server().requestLog().empty());

    // A name typed and erased counts as a change.
    logic_.nameChanged();
    answer = logic_.OK(QString());
    EXPECT_FALSE(answer.closes);
    EXPECT_EQ(answer.box->text, QStringLiteral("Please enter a Master Index name."));
    EXPECT_EQ(answer.focus, frmMasterIndexDefLogic::Focus::Name);
    // With a name given, the next check is reached: nothing is assigned, so there are no master
    // fields. Each OK from here on corrects one thing and meets the check after it.
    answer = logic_.OK(QStringLiteral("NEWMI"));
    EXPECT_EQ(answer.box->text,
              QStringLiteral("Cannot save a Master Index Definition without any Index Fields."));

    (void)offered();
    // The versions 5 and 2 differ on purpose of the read-back below. NUMALPHA is TRIALBL's index
    // 3, giving "TRIALBL:3/5", and STOCK's index is number 1, giving "STOCK:1/2".
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:NUMALPHA"), 5));
    ASSERT_TRUE(assign(QStringLiteral("STOCK:ITEM AND NAME"), 2));
    // A name the server lists with trailing blanks is taken.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.masterIndexes.front().name = "NEWMI  "; });
    // The listed name is "NEWMI" and two blanks, and the typed one has none. A plain comparison
    // would find them different and let the duplicate through, so trailing blanks must not count.
    answer = logic_.OK(QStringLiteral("NEWMI"));
    EXPECT_FALSE(answer.closes);
    EXPECT_EQ(answer.box->text,
              QStringLiteral("A Master Index Definition with the same name already exists.\r\n"
                             "Please enter a unique Master Index name"));
    EXPECT_EQ(answer.focus, frmMasterIndexDefLogic::Focus::Name);
    // A name check the server refuses stores nothing: the name may be another's.
    demo_.server().injectFault(testserver::Fault::answering(44).onOpcode(kMasterIndexList));
    // The fault hits the name list, so OK cannot know whether the name is free and must not take
    // silence for a yes. It is spent by this call, which lets the next OK, with another name, read
    // the list and save.
    answer = logic_.OK(QStringLiteral("NEWMI"));
    EXPECT_FALSE(answer.closes);
    ASSERT_TRUE(answer.box);
    EXPECT_TRUE(answer.box->text.startsWith(
        QStringLiteral("The server could not be asked whether a Master Index Definition named "
                       "NEWMI already exists. Nothing was stored.")))
        << answer.box->text.toStdString();
    EXPECT_EQ(answer.focus, frmMasterIndexDefLogic::Focus::Name);

    answer = logic_.OK(QStringLiteral("KEYS"));
    EXPECT_TRUE(answer.closes);
    // A successful save closes the dialog and shows a box as well, so a box alone does not mean
    // that OK was refused; `closes` decides.
    EXPECT_EQ(answer.box->style, ui::vbOKOnly | ui::vbInformation);
    const auto back = stored(QStringLiteral("KEYS"));
    ASSERT_TRUE(back);
    // Read back as saved, in the order assigned.
    EXPECT_EQ(assignments(*back), (QStringList{"TRIALBL:3/5", "STOCK:1/2"}));
    EXPECT_EQ(masterFields(*back), (QStringList{"N 1/10", "A 2/20"}));
}

TEST_F(MasterIndexTest, TenAssignmentsAreRefusedAtOkUntilOneIsRemoved)
{
    // All ten indexes share one layout, 2/10, and even one name, so the layout rule excludes none
    // of them and the number alone keeps them apart. What limits the definition in this test is
    // its count of assignments.
    demo_.server().inspect([](testserver::ServerState& s) {
        for (testserver::Profile& p : s.catalogue.profiles)
            if (p.name == "TRIALBL") {
                p.indexes.clear();
                for (int number = 1; number <= 10; ++number)
                    p.indexes.push_back(index(number, "ACCOUNT", {field("A", 2, 10, 1)}));
            }
    });
    loadNew();
    logic_.nameChanged();
    // Each pass assigns the first index offered and the list shrinks by one: ten are offered at i
    // = 0 and one at i = 9. All ten assignments succeed, as the limit is met at OK and not at
    // Assign.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(offered({"TRIALBL"}).size(), static_cast<qsizetype>(10 - i));
        ASSERT_TRUE(logic_.Assign(logic_.available().front(), 1, {"TRIALBL"}).assigned);
    }
    auto answer = logic_.OK(QStringLiteral("TEN"));
    EXPECT_FALSE(answer.closes);
    EXPECT_EQ(answer.box->text, QStringLiteral("Error saving Master Index Definition."));
    // The refused save must leave the list whole, since the user's way out is to remove a row and
    // press OK again. Position 9 is the tenth row; the nine that remain are accepted.
    EXPECT_EQ(logic_.assigned().size(), 10u) << "nothing lost";
    EXPECT_FALSE(stored(QStringLiteral("TEN")));
    ASSERT_TRUE(logic_.Remove({9}, {"TRIALBL"}).empty());
    answer = logic_.OK(QStringLiteral("TEN"));
    EXPECT_TRUE(answer.closes);
    ASSERT_TRUE(stored(QStringLiteral("TEN")));
    EXPECT_EQ(assignments(*stored(QStringLiteral("TEN"))).size(), 9);
}

TEST_F(MasterIndexTest, AnExistingDefinitionLoadsItsAssignmentsAndKeepsItsName)
{
    // Setting a definition read from the server before Load is what makes the dialog edit an
    // existing one. Load then fills the assigned rows and selects the reports those rows belong
    // to.
    logic_.setMasterIndex(handleOf(stored(QStringLiteral("CUSTNO"))));
    const auto answer = logic_.Load();
    ASSERT_TRUE(answer.boxes.empty());
    EXPECT_TRUE(answer.promptsEnabled);
    EXPECT_TRUE(logic_.existing());
    EXPECT_EQ(logic_.name(), QStringLiteral("CUSTNO"));
    ASSERT_EQ(logic_.assigned().size(), 3u);
    const MasterAssignedRow& first = logic_.assigned()[0];
    EXPECT_EQ(first.profile, QStringLiteral("INVOICE"));
    EXPECT_EQ(first.description, QStringLiteral("Customer invoice register"));
    EXPECT_EQ(first.index, QStringLiteral("ACCOUNT"));
    EXPECT_EQ(first.type, QStringLiteral("Page"));
    EXPECT_EQ(first.versions, 24);
    QStringList selected;
    for (const MasterReportRow& report : logic_.reports())
        if (report.selected) selected << report.name;
    EXPECT_EQ(selected, (QStringList{"GLEDGER", "INVOICE", "STMTS"})) << "in the server's order";

    // Removing one and saving never touches the name; the server's name list is read only
    // to see that the definition is still there, and the save comes last.
    ASSERT_TRUE(logic_.Remove({2}, selected).empty());
    // The log is emptied so that what follows belongs to this OK. The empty name given to OK is
    // not an error for an existing definition: it is stored under the name it was loaded with.
    demo_.server().clearRequestLog();
    EXPECT_TRUE(logic_.OK(QString()).closes);
    ASSERT_FALSE(demo_.server().requestLog().empty());
    EXPECT_EQ(demo_.server().requestLog().back().opcode, kInsertMasterIndexRequest);
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))),
              (QStringList{"INVOICE:1/24", "STMTS:1/12"}));
}

// Another administrator deletes the master index while it is being edited: OK says so and
// stores it again only on Yes.
TEST_F(MasterIndexTest, ADefinitionDeletedElsewhereIsStoredAgainOnlyWhenTheUserSaysSo)
{
    logic_.setMasterIndex(handleOf(stored(QStringLiteral("CUSTNO"))));
    ASSERT_TRUE(logic_.Load().boxes.empty());
    QStringList selected;
    for (const MasterReportRow& report : logic_.reports())
        if (report.selected) selected << report.name;
    // A real change is needed before OK; without one the dialog could close without asking the
    // server anything and would not notice the deletion.
    ASSERT_TRUE(logic_.Remove({2}, selected).empty());
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.masterIndexes, [](const auto& m) { return m.name == "CUSTNO"; });
    });
    // The question comes back in `recreate` and not in `box`, because it needs an answer and is no
    // refusal. The caller asks it and calls OK again with true for Yes.
    const auto asked = logic_.OK(QString());
    ASSERT_TRUE(asked.recreate);
    EXPECT_TRUE(asked.recreate->text.startsWith(
        QStringLiteral("The master index CUSTNO no longer exists on the server")));
    // The low four bits of a message box style choose the buttons and the icon lies above them, so
    // the mask compares the buttons alone.
    EXPECT_EQ(asked.recreate->style & 0xF, ui::vbYesNo);
    EXPECT_FALSE(asked.closes);
    EXPECT_FALSE(asked.box);
    EXPECT_FALSE(stored(QStringLiteral("CUSTNO"))) << "nothing stored before the answer";

    // The second call stores the edited copy under its old name. The removal made before the
    // deletion was noticed is kept, so GLEDGER does not come back.
    const auto agreed = logic_.OK(QString(), true);
    EXPECT_TRUE(agreed.closes);
    ASSERT_TRUE(stored(QStringLiteral("CUSTNO")));
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))),
              (QStringList{"INVOICE:1/24", "STMTS:1/12"}));
}

// CUSTNO edited in two dialogs, on two logons, this one opened first.
class MasterIndexElsewhereTest : public MasterIndexTest {
protected:
    void SetUp() override
    {
        MasterIndexTest::SetUp();
        // The prompts are labelled by INVOICE's index field of the master field's order.
        demo_.server().inspect([](testserver::ServerState& s) {
            // The prompts dialog finds an index field by the order number of the master field. If
            // INVOICE's first field had another order than CUSTNO's, prompts.Load() would close
            // with an error and setPrompt could not work, so the order is copied across. It stays
            // 1 if CUSTNO has no fields.
            int order = 1;
            for (const auto& m : s.catalogue.masterIndexes)
                if (m.name == "CUSTNO" && !m.fields.empty()) order = m.fields.front().order;
            for (testserver::Profile& p : s.catalogue.profiles)
                if (p.name == "INVOICE")
                    for (auto& index : p.indexes)
                        if (index.number == 1 && !index.fields.empty())
                            index.fields.front().order = order;
        });
    }
    // The reports selected in the dialog are what Remove takes to refresh its list of available
    // indexes, so the helpers pass the dialog's own selection.
    static QStringList selectedOf(const frmMasterIndexDefLogic& logic)
    {
        QStringList selected;
        for (const MasterReportRow& report : logic.reports())
            if (report.selected) selected << report.name;
        return selected;
    }
    // Searches by profile, since positions shift with every removal. It returns right after Remove
    // because the list it was walking has changed. ASSERT leaves just this helper, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE; the ADD_FAILURE at the end is not fatal and lets the test run
    // on.
    static void removeReport(frmMasterIndexDefLogic& logic, const QString& profile)
    {
        for (std::size_t at = 0; at < logic.assigned().size(); ++at)
            if (logic.assigned()[at].profile == profile) {
                ASSERT_TRUE(logic.Remove({at}, selectedOf(logic)).empty());
                return;
            }
        ADD_FAILURE() << profile.toStdString() << " is not assigned";
    }
    // Plays the whole prompts dialog over the logic's own definition and changes the first row.
    // The order matters: the text is written into the definition at prompts.OK(), the definition
    // is handed back, and promptsAccepted() then tells the main dialog that its prompts have
    // changed.
    static void setPrompt(frmMasterIndexDefLogic& logic, const QString& text)
    {
        const auto start = logic.startPrompts();
        ASSERT_FALSE(start.box);
        frmMasterIndexPromptsLogic prompts;
        prompts.setMasterIndex(logic.MasterIndex());
        prompts.setIndexDef(start.indexDef);
        ASSERT_FALSE(prompts.Load().closes);
        prompts.changed(0, text);
        ASSERT_TRUE(prompts.OK().closes);
        logic.setMasterIndex(prompts.MasterIndex());
        logic.promptsAccepted();
    }
    // Reads CUSTNO through the connection it is given and not through server_, so that two dialogs
    // on two logons each hold their own copy of the definition.
    void open(frmMasterIndexDefLogic& logic, const std::shared_ptr<clsServer>& server)
    {
        logic.setServer(server);
        logic.setMasterIndex(
            handleOf(handedOut<IMasterIndexDef>([&](com::VARIANT* item, std::int32_t* s) {
                return server->ServerConnection()->GetMasterIndexDef(
                    toBstr(QStringLiteral("CUSTNO")).get(), item, s);
            })));
        ASSERT_TRUE(logic.Load().boxes.empty());
    }
    // Runs a second dialog from its logon to a successful OK before it returns. A test opens its
    // own dialog first: from here on that dialog holds a definition older than the server's, which
    // is the situation these tests are about.
    void changeElsewhere(const std::function<void(frmMasterIndexDefLogic&)>& change)
    {
        const auto other = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(other);
        frmMasterIndexDefLogic logic;
        ASSERT_NO_FATAL_FAILURE(open(logic, other));
        change(logic);
        ASSERT_TRUE(logic.OK(QString()).closes);
    }
    // Cuts off the last blank-separated part, the type and length, and keeps blanks inside the
    // prompt: "Account name 2/20" gives "Account name". A definition without fields gives an empty
    // string.
    QString storedPrompt()
    {
        const QStringList fields = masterFields(*stored(QStringLiteral("CUSTNO")));
        return fields.isEmpty() ? QString() : fields.front().section(QLatin1Char(' '), 0, -2);
    }
};

// The other removes GLEDGER's assignment and stores; this one removes STMTS's and changes the
// prompt: both removals hold, and the prompt is this one's.
TEST_F(MasterIndexElsewhereTest, OkKeepsTheAssignmentsAnotherAdministratorStoredMeanwhile)
{
    frmMasterIndexDefLogic logic;
    ASSERT_NO_FATAL_FAILURE(open(logic, server_));
    ASSERT_NO_FATAL_FAILURE(changeElsewhere(
        [](frmMasterIndexDefLogic& l) { removeReport(l, QStringLiteral("GLEDGER")); }));
    ASSERT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))),
              (QStringList{"INVOICE:1/24", "STMTS:1/12"}));
    // This dialog still lists all three assignments, GLEDGER among them, though the server has
    // two. Storing its copy as it stands would bring GLEDGER back. OK has to apply this dialog's
    // own changes to what the server now holds: INVOICE and STMTS without STMTS leaves INVOICE.
    ASSERT_NO_FATAL_FAILURE(removeReport(logic, QStringLiteral("STMTS")));
    ASSERT_NO_FATAL_FAILURE(setPrompt(logic, QStringLiteral("Account")));
    const auto answer = logic.OK(QString());
    EXPECT_TRUE(answer.closes);
    EXPECT_TRUE(boxes_->boxes().empty()) << "nothing clashed: no question";
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))), QStringList{"INVOICE:1/24"});
    EXPECT_EQ(storedPrompt(), QStringLiteral("Account"));
}

// Both change the prompt: asked, naming it; Cancel stores nothing and the dialog stays, No
// keeps the other's prompt (and stores this one's removal), Yes stores this one's.
TEST_F(MasterIndexElsewhereTest, APromptBothChangedIsStoredAsTheUserAnswers)
{
    // The rounds build on one another, since the server keeps what each one stored. CUSTNO has 3
    // assignments before Cancel and still 3 after it, 2 after No and 1 after Yes. Another round
    // would have to remove the last one, which cannot be stored; the ASSERT_GE below guards
    // against that.
    for (const int answer : {ui::vbCancel, ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        frmMasterIndexDefLogic logic;
        ASSERT_NO_FATAL_FAILURE(open(logic, server_));
        // The answer's number makes the other dialog's prompt new in every round. With a fixed
        // text the second round would find it already stored, and only this dialog would have
        // changed anything.
        const QString theirs = QStringLiteral("Theirs %1").arg(answer);
        ASSERT_NO_FATAL_FAILURE(
            changeElsewhere([&](frmMasterIndexDefLogic& l) { setPrompt(l, theirs); }));
        const QStringList before = assignments(*stored(QStringLiteral("CUSTNO")));
        ASSERT_GE(before.size(), 2);
        ASSERT_NO_FATAL_FAILURE(setPrompt(logic, QStringLiteral("Mine")));
        // The part before the colon is the profile: "GLEDGER:1/12" gives "GLEDGER". This removal
        // clashes with nothing, so it shows whether the answer about the prompt also decides the
        // fate of the other changes.
        ASSERT_NO_FATAL_FAILURE(removeReport(logic, before.back().section(u':', 0, 0)));
        // The recorder keeps the boxes of earlier rounds, so the new one is found at the count
        // taken before OK. The answer has to be set beforehand, as OK asks this question itself
        // and waits for the reply inside the call.
        const std::size_t shown = boxes_->boxes().size();
        boxes_->answer(answer);
        const auto ok = logic.OK(QString());
        ASSERT_EQ(boxes_->boxes().size(), shown + 1);
        // The prompt is named by its row counted from 1; setPrompt changes row 0.
        EXPECT_TRUE(boxes_->boxes()[shown].text.contains(QStringLiteral(": Prompt 1.")))
            << boxes_->boxes()[shown].text.toStdString();
        EXPECT_EQ(ok.closes, answer != ui::vbCancel);
        EXPECT_EQ(storedPrompt(), answer == ui::vbYes ? QStringLiteral("Mine") : theirs);
        EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))).size(),
                  answer == ui::vbCancel ? before.size() : before.size() - 1);
    }
}

// This one keeps only INVOICE's assignment, the other takes INVOICE's out: together they leave
// none, which the dialog never stores. Nothing is stored, the box says why, and the other's
// definition stays.
TEST_F(MasterIndexElsewhereTest, AMergeThatLeavesNoAssignmentIsNotStored)
{
    frmMasterIndexDefLogic logic;
    ASSERT_NO_FATAL_FAILURE(open(logic, server_));
    ASSERT_NO_FATAL_FAILURE(changeElsewhere(
        [](frmMasterIndexDefLogic& l) { removeReport(l, QStringLiteral("INVOICE")); }));
    // The other dialog's result is pinned down first, because the test's point is that this
    // definition survives untouched.
    const QStringList theirs = assignments(*stored(QStringLiteral("CUSTNO")));
    ASSERT_EQ(theirs, (QStringList{"STMTS:1/12", "GLEDGER:1/12"}));
    ASSERT_NO_FATAL_FAILURE(removeReport(logic, QStringLiteral("STMTS")));
    ASSERT_NO_FATAL_FAILURE(removeReport(logic, QStringLiteral("GLEDGER")));
    // Each dialog on its own leaves at least one assignment: this one INVOICE, the other STMTS and
    // GLEDGER. Taking out what either removed leaves none of the three, so the check for an empty
    // definition has to be made on the merged result and not just on this dialog's rows.
    const auto refused = logic.OK(QString());
    EXPECT_FALSE(refused.closes);
    ASSERT_TRUE(refused.box);
    EXPECT_TRUE(refused.box->text.contains(
        QStringLiteral("Cannot save a Master Index Definition without any Index Fields.")))
        << refused.box->text.toStdString();
    EXPECT_TRUE(refused.box->text.contains(QStringLiteral("Nothing was stored")));
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))), theirs);
}

// A definition that cannot be read again before OK stores nothing and says so; OK again, once
// it can, stores.
TEST_F(MasterIndexElsewhereTest, ADefinitionThatCannotBeReadAgainIsNotStoredUntilItCan)
{
    frmMasterIndexDefLogic logic;
    ASSERT_NO_FATAL_FAILURE(open(logic, server_));
    ASSERT_NO_FATAL_FAILURE(removeReport(logic, QStringLiteral("STMTS")));
    // Injected after the dialog is open and changed, so it hits the read that OK makes itself. An
    // earlier injection would be spent on opening CUSTNO.
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kMasterIndexDefRequest));
    const auto refused = logic.OK(QString());
    EXPECT_FALSE(refused.closes);
    // A failed read is not a deletion. If OK offered to create the definition again here, a Yes
    // could overwrite one that is still on the server.
    EXPECT_FALSE(refused.recreate);
    ASSERT_TRUE(refused.box);
    EXPECT_TRUE(refused.box->text.contains(QStringLiteral("Nothing was stored")))
        << refused.box->text.toStdString();
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))).size(), 3);
    // The same dialog is used again and its removal of STMTS is still pending, so the user need
    // not repeat the work once the server answers.
    EXPECT_TRUE(logic.OK(QString()).closes);
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))),
              (QStringList{"INVOICE:1/24", "GLEDGER:1/12"}));
}

// The server ends the logon between the definition's re-read and its store: the store is
// refused as from a disabled user. The box ends by saying the session has ended, once, and
// nothing is stored.
TEST_F(MasterIndexElsewhereTest, AStoreTheServerRefusedAsTheLogonEndedSaysTheSessionHasEnded)
{
    const QString logonEnd =
        QStringLiteral("\r\n\r\nThe server has ended this session: the user id is disabled.");
    constexpr std::uint8_t kInsertMasterIndex = 108;
    constexpr std::uint16_t kUserDisabled = 55;
    frmMasterIndexDefLogic logic;
    ASSERT_NO_FATAL_FAILURE(open(logic, server_));
    ASSERT_NO_FATAL_FAILURE(removeReport(logic, QStringLiteral("STMTS")));
    // The fault is tied to the store's opcode, so the re-read before it succeeds and the refusal
    // arrives at the last step. Only that request is answered so; stored() can still read CUSTNO
    // through the same logon for the check below.
    demo_.server().injectFault(
        testserver::Fault::answering(kUserDisabled).onOpcode(kInsertMasterIndex));
    const auto refused = logic.OK(QString());
    EXPECT_FALSE(refused.closes);
    ASSERT_TRUE(refused.box);
    EXPECT_TRUE(refused.box->text.endsWith(logonEnd)) << refused.box->text.toStdString();
    // The ending is searched for and counted, since endsWith alone would also pass if the sentence
    // had been added twice, once for the failed store and once for the box.
    EXPECT_EQ(refused.box->text.count(logonEnd), 1) << refused.box->text.toStdString();
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))).size(), 3);
}

// An assignment whose index or whose profile was deleted since CUSTNO was saved: every
// assignment is still listed with its numbers, the broken one can be removed, nothing the
// definition holds is offered or assigned again, and OK stores each assignment once.
struct GoneCase {
    // `gone` is the profile whose row must turn out broken, `remove` changes the server before the
    // dialog loads, and `stored` is what has to remain once that row is removed.
    const char* gone;
    std::function<void(testserver::ServerState&)> remove;
    QStringList stored;
};

class GoneAssignmentTest : public MasterIndexTest, public ::testing::WithParamInterface<int> {
protected:
    // The test parameter is a position in this list, so the values given to
    // INSTANTIATE_TEST_SUITE_P have to match its length. The list is built on the first call and
    // then shared.
    static const std::vector<GoneCase>& cases()
    {
        static const std::vector<GoneCase> all{
            {"INVOICE",
             [](testserver::ServerState& s) {
                 for (testserver::Profile& p : s.catalogue.profiles)
                     if (p.name == "INVOICE")
                         std::erase_if(p.indexes, [](const auto& d) { return d.number == 1; });
             },
             {"STMTS:1/12", "GLEDGER:1/12"}},
            {"STMTS",
             [](testserver::ServerState& s) {
                 std::erase_if(s.catalogue.profiles,
                               [](const auto& p) { return p.name == "STMTS"; });
                 s.profileLists.clear();
             },
             {"INVOICE:1/24", "GLEDGER:1/12"}},
            // The number reused by a new index of another layout: the index assigned is gone.
            {"INVOICE",
             [](testserver::ServerState& s) {
                 for (testserver::Profile& p : s.catalogue.profiles)
                     if (p.name == "INVOICE")
                         for (testserver::IndexDefinition& d : p.indexes)
                             if (d.number == 1) {
                                 // A lookup by number still finds an index here, so the number
                                 // alone cannot tell that the assigned one is gone. The row must
                                 // be marked missing all the same.
                                 d.name = "REGION";
                                 d.fields = {testserver::IndexFieldDef{"REGION", 0, 1, 49, 1}};
                             }
             },
             {"STMTS:1/12", "GLEDGER:1/12"}},
        };
        return all;
    }
};

TEST_P(GoneAssignmentTest, IsListedWithItsNumbersRemovableAndNeverStoredTwice)
{
    const GoneCase& c = cases()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(c.gone);
    demo_.server().inspect(c.remove);
    // The logic edits this very object, so assignments(*definition) further down shows the
    // dialog's current state without storing anything. What the server holds is read separately at
    // the end.
    const auto definition = stored(QStringLiteral("CUSTNO"));
    ASSERT_TRUE(definition);
    logic_.setMasterIndex(handleOf(definition));
    const auto loaded = logic_.Load();
    EXPECT_TRUE(loaded.boxes.empty()) << "a gone object is shown in its row, not as an error";
    QStringList rows;
    // Starts at the size of the list, meaning none found, which the ASSERT_LT below turns into a
    // failure before the value is used as a position.
    std::size_t broken = logic_.assigned().size();
    for (std::size_t at = 0; at < logic_.assigned().size(); ++at) {
        const MasterAssignedRow& row = logic_.assigned()[at];
        rows << row.profile + QLatin1Char(':') + QString::number(row.indexNumber);
        if (row.missing) broken = at;
    }
    EXPECT_EQ(rows, (QStringList{"INVOICE:1", "STMTS:1", "GLEDGER:1"}));
    ASSERT_LT(broken, logic_.assigned().size());
    EXPECT_EQ(logic_.assigned()[broken].profile, QString::fromLatin1(c.gone));

    // The reports of the assignments that can be read are selected; a gone one is not listed.
    QStringList reports;
    for (const MasterReportRow& report : logic_.reports())
        if (report.selected) reports << report.name;
    // A deleted profile cannot appear among the reports, leaving 2. Where just the index is gone
    // the profile still exists and is selected, so all 3 remain. The string_view makes this a
    // comparison of text and not of pointers.
    EXPECT_EQ(reports.size(), c.gone == std::string_view("STMTS") ? 2 : 3);
    EXPECT_TRUE(logic_.RefreshAvailableIndexes(reports).empty());
    const QStringList onServer = assignments(*definition);
    // The slash closes the number, so an offer of index 1 is compared with "INVOICE:1/" and would
    // not match an assignment of index 10.
    for (const MasterAvailableRow& offer : logic_.available())
        for (const QString& entry : onServer)
            EXPECT_FALSE(entry.startsWith(offer.profile + QLatin1Char(':') +
                                          QString::number(offer.indexNumber) + QLatin1Char('/')))
                << "offered again: " << entry.toStdString();

    // An offer older than the definition is refused.
    const auto again = logic_.Assign(
        {QStringLiteral("GLEDGER"), QStringLiteral("ACCOUNT"), QStringLiteral("Page"), 1}, 5,
        reports);
    // GLEDGER's index 1 is already in the definition, so a row built by hand stands for a list
    // that has gone stale. Besides refusing, Assign refreshes its list, so the outdated offer does
    // not stay on show.
    EXPECT_FALSE(again.assigned);
    EXPECT_TRUE(again.refreshed);
    ASSERT_FALSE(again.boxes.empty());
    EXPECT_EQ(assignments(*definition), onServer);

    ASSERT_TRUE(logic_.Remove({broken}, reports).empty());
    EXPECT_EQ(assignments(*definition), c.stored);
    EXPECT_EQ(logic_.assigned().size(), 2u);
    // The change is already made, so OK really stores. Reading CUSTNO from the server afterwards
    // shows each remaining assignment once, with its versions and order kept.
    const auto ok = logic_.OK(QString());
    EXPECT_FALSE(ok.box && ok.box->text.startsWith(QStringLiteral("Error")));
    EXPECT_TRUE(ok.closes);
    ASSERT_TRUE(stored(QStringLiteral("CUSTNO")));
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))), c.stored);
}

// One value for each entry of cases(). A case added there does not run until its position is added
// here, and a value past the end would index outside the list.
INSTANTIATE_TEST_SUITE_P(IndexOrProfile, GoneAssignmentTest, ::testing::Values(0, 1, 2));

// A definition stored earlier with one report index twice is not stored so again: OK names
// it, and once one is removed OK stores the rest.
TEST_F(MasterIndexTest, AnAssignmentListedTwiceOnTheServerIsNotStoredTwice)
{
    // CUSTNO now holds INVOICE, STMTS with 12 versions, GLEDGER, and STMTS again with 6. Profile
    // and index number are the same in both STMTS entries; the versions tell them apart in the
    // checks.
    demo_.server().inspect([](testserver::ServerState& s) {
        for (auto& m : s.catalogue.masterIndexes)
            if (m.name == "CUSTNO") m.assigned.push_back({"STMTS", 1, 6});
    });
    logic_.setMasterIndex(handleOf(stored(QStringLiteral("CUSTNO"))));
    ASSERT_TRUE(logic_.Load().boxes.empty());
    ASSERT_EQ(logic_.assigned().size(), 4u);
    // Nothing was edited, so without this OK would close before it reached the check for
    // duplicates.
    logic_.nameChanged();
    auto answer = logic_.OK(QString());
    EXPECT_FALSE(answer.closes);
    ASSERT_TRUE(answer.box);
    EXPECT_TRUE(answer.box->text.contains(QStringLiteral("assigned twice")));
    // The row of the entry removed goes: the list keeps showing what the definition holds.
    ASSERT_TRUE(logic_.Remove({3}, {"STMTS"}).empty());
    QStringList shown;
    for (const MasterAssignedRow& row : logic_.assigned())
        shown << row.profile + QLatin1Char(':') + QString::number(row.indexNumber) +
                     QLatin1Char('/') + QString::number(row.versions);
    // A removal names profile and number, which both STMTS entries share, so the definition drops
    // the first, with 12 versions, although the fourth row was chosen. Had the list dropped row 3,
    // it would show 12 while 6 was stored. It has to follow the definition: INVOICE 24, GLEDGER
    // 12, STMTS 6.
    EXPECT_EQ(shown, assignments(*objectIn(logic_.MasterIndex())));
    answer = logic_.OK(QString());
    EXPECT_TRUE(answer.closes);
    EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))),
              (QStringList{"INVOICE:1/24", "GLEDGER:1/12", "STMTS:1/6"}));
}

// A gone assignment the user keeps is not stored: OK names it and stores nothing, with the
// index gone (which the server would store as a key that collects nothing) as with the
// profile gone (which the server refuses without saying why). Once the profile or index is
// back under its name, the next OK stores the definition.
TEST_F(MasterIndexTest, AGoneAssignmentKeptIsRefusedAtOKAndStoredOnceItIsBack)
{
    const struct {
        const char* profile;
        bool wholeProfile;
        const char* says;
    } cases[] = {{"INVOICE", false, "Report INVOICE, index 1: the index no longer exists."},
                 {"STMTS", true, "Report STMTS, index 1: the report profile no longer exists."}};
    // The same three entries are expected after the refusal and after the later save, in both
    // cases. Each case puts back what it took, so the second starts from an intact catalogue.
    const QStringList onServer{"INVOICE:1/24", "STMTS:1/12", "GLEDGER:1/12"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        testserver::Profile saved;
        // The profile is copied whole before anything is erased, so that it can be put back with
        // its indexes as they were.
        demo_.server().inspect([&](testserver::ServerState& s) {
            for (testserver::Profile& p : s.catalogue.profiles)
                if (p.name == c.profile) saved = p;
            if (c.wholeProfile)
                std::erase_if(s.catalogue.profiles,
                              [&](const auto& p) { return p.name == c.profile; });
            else
                for (testserver::Profile& p : s.catalogue.profiles)
                    if (p.name == c.profile)
                        std::erase_if(p.indexes, [](const auto& d) { return d.number == 1; });
            s.profileLists.clear();
        });
        frmMasterIndexDefLogic logic;
        logic.setServer(server_);
        logic.setMasterIndex(handleOf(stored(QStringLiteral("CUSTNO"))));
        ASSERT_TRUE(logic.Load().boxes.empty());
        // The user has changed nothing about the assignments, so the dialog is marked as changed
        // to make OK run its checks and store.
        logic.nameChanged();
        const auto refused = logic.OK(QString());
        EXPECT_FALSE(refused.closes);
        ASSERT_TRUE(refused.box);
        EXPECT_TRUE(refused.box->text.startsWith(QString::fromLatin1(c.says)))
            << refused.box->text.toStdString();
        EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))), onServer);

        // A deleted profile is appended again; where just an index went, the loop overwrites the
        // profile with its copy. The catalogue is sorted afterwards because the append put the
        // profile at the end.
        demo_.server().inspect([&](testserver::ServerState& s) {
            if (c.wholeProfile) s.catalogue.profiles.push_back(saved);
            for (testserver::Profile& p : s.catalogue.profiles)
                if (p.name == c.profile) p = saved;
            testserver::sortCatalogue(s.catalogue);
            s.profileLists.clear();
        });
        // The refused dialog is used again without reloading, so OK must look at the profiles anew
        // and not rely on what it found at loading or at the last attempt.
        const auto again = logic.OK(QString());
        EXPECT_TRUE(again.closes);
        ASSERT_TRUE(again.box);
        EXPECT_EQ(again.box->style & ui::vbInformation, ui::vbInformation);
        EXPECT_EQ(assignments(*stored(QStringLiteral("CUSTNO"))), onServer);
    }
}

// A profile whose read fails while the list read at loading failed too is not called gone:
// its row says it cannot be read, with the box, and is not marked missing.
TEST_F(MasterIndexTest, AnAssignmentThatCannotBeReadIsNotShownAsGoneWhenTheListFailedToo)
{
    // Read before the faults are injected, so that both are left for Load: one for the profile
    // list and one for the first report definition it asks for.
    const auto definition = stored(QStringLiteral("CUSTNO"));
    ASSERT_TRUE(definition);
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kProfileListRequest));
    demo_.server().injectFault(testserver::Fault::answering(1).onOpcode(kReportDefinitionRequest));
    logic_.setMasterIndex(handleOf(definition));
    const auto loaded = logic_.Load();
    EXPECT_TRUE(logic_.reports().empty()) << "the list read at loading was to fail";
    ASSERT_EQ(logic_.assigned().size(), 3u);
    // INVOICE is the first assignment and its read takes the fault; the other two are read
    // normally. With no profile list to consult, the dialog cannot tell a deleted profile from an
    // unreadable one. Marking the row missing would invite the user to remove a good assignment.
    const MasterAssignedRow& unread = logic_.assigned()[0];
    EXPECT_EQ(unread.profile, QStringLiteral("INVOICE"));
    EXPECT_FALSE(unread.missing);
    EXPECT_EQ(unread.description, QStringLiteral("(cannot be read)"));
    // The list that failed is reported, and so is the profile that could not be read.
    ASSERT_EQ(loaded.boxes.size(), 2u);
    EXPECT_EQ(loaded.boxes[0].request().text,
              QStringLiteral("The report profiles could not be read from the server."));
    EXPECT_EQ(loaded.boxes[1].request().text, QStringLiteral("Error getting Report Profile."));
    EXPECT_FALSE(logic_.assigned()[1].missing);
    EXPECT_FALSE(logic_.assigned()[2].missing);
}

TEST_F(MasterIndexTest, UndefIsSkippedExactly)
{
    demo_.server().inspect([](testserver::ServerState& s) {
        // The two names differ in case alone. Since just "UNDEF" may be left out, a comparison
        // that ignored case would hide a real report called "undef".
        for (const char* name : {"UNDEF", "undef"}) {
            testserver::Profile p;
            p.name = name;
            s.catalogue.profiles.push_back(p);
        }
        testserver::sortCatalogue(s.catalogue);
        s.profileLists.clear();
    });
    loadNew();
    QStringList names;
    for (const MasterReportRow& report : logic_.reports())
        names << report.name;
    EXPECT_FALSE(names.contains(QStringLiteral("UNDEF")));
    EXPECT_TRUE(names.contains(QStringLiteral("undef")));
}

TEST_F(MasterIndexTest, PromptsAreTrimmedCheckedAndWrittenOnlyAtOk)
{
    loadNew();
    (void)offered();
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:NUMALPHA")));
    // Hands out the index of the first assignment, which the prompts dialog needs beside the
    // master index: each row shows the index field's own name next to the master field's prompt.
    // Right after the assignment the two are equal.
    const auto start = logic_.startPrompts();
    ASSERT_FALSE(start.box);
    frmMasterIndexPromptsLogic prompts;
    prompts.setMasterIndex(logic_.MasterIndex());
    prompts.setIndexDef(start.indexDef);
    ASSERT_FALSE(prompts.Load().closes);
    ASSERT_EQ(prompts.rows().size(), 2u);
    EXPECT_EQ(prompts.rows()[1].index, QStringLiteral("A"));
    EXPECT_EQ(prompts.rows()[1].prompt, QStringLiteral("A"));

    frmPromptLogic prompt;
    prompt.setIndexField(QStringLiteral("A"));
    // The text is trimmed before it is tested, so three blanks count as empty. An accepted text
    // returns no box, and DisplayPrompt() then gives it without the outer blanks.
    EXPECT_EQ(prompt.OK(QStringLiteral("   "))->text,
              QStringLiteral("Display Prompt cannot be blank."));
    EXPECT_FALSE(prompt.Ok());
    EXPECT_FALSE(prompt.OK(QStringLiteral("  Account name ")));
    EXPECT_EQ(prompt.DisplayPrompt(), QStringLiteral("Account name"));
    prompts.changed(1, prompt.DisplayPrompt());
    prompts.changed(0, QString());
    // A blank prompt refuses OK and points at its row; nothing is written meanwhile.
    const auto refused = prompts.OK();
    EXPECT_EQ(refused.row, std::optional<std::size_t>(0));
    EXPECT_EQ(masterFields(*objectIn(logic_.MasterIndex())), (QStringList{"N 1/10", "A 2/20"}));
    // Cancel after changes leaves every master field as it was.
    frmMasterIndexPromptsLogic cancelled;
    // A second dialog over the same definition. It loads the prompts as they stand there, "N" and
    // "A", because the first dialog has so far kept its edits to itself.
    cancelled.setMasterIndex(logic_.MasterIndex());
    cancelled.setIndexDef(start.indexDef);
    ASSERT_FALSE(cancelled.Load().closes);
    cancelled.changed(0, QStringLiteral("Number"));
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.Ok());
    EXPECT_EQ(masterFields(*objectIn(logic_.MasterIndex())), (QStringList{"N 1/10", "A 2/20"}));

    // Only the refused row is typed again. The first dialog still remembers "Account name" for row
    // 1 from before, so both prompts are written by this OK.
    prompts.changed(0, QStringLiteral("Number"));
    EXPECT_TRUE(prompts.OK().closes);
    EXPECT_TRUE(prompts.Ok());
    EXPECT_EQ(masterFields(*objectIn(logic_.MasterIndex())),
              (QStringList{"Number 1/10", "Account name 2/20"}));
}

TEST_F(MasterIndexTest, PromptsOfAFieldTheIndexNoLongerHasDoNotOpen)
{
    loadNew();
    (void)offered();
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:NUMALPHA")));
    const auto start = logic_.startPrompts();
    // The master field's order number 2 has no field in an index of one field.
    demo_.server().inspect([](testserver::ServerState& s) {
        // Position 2 in the list is NUMALPHA, index number 3. Dropping its last field takes away
        // A, while the master index keeps its copy of it with order 2.
        for (testserver::Profile& p : s.catalogue.profiles)
            if (p.name == "TRIALBL") p.indexes[2].fields.pop_back();
    });
    frmMasterIndexPromptsLogic prompts;
    prompts.setMasterIndex(logic_.MasterIndex());
    // The index is asked for again so that the dialog gets the shortened one; `start` still holds
    // the answer from before the change. startPrompts itself succeeds, and the missing field is
    // noticed in Load.
    prompts.setIndexDef(logic_.startPrompts().indexDef);
    const auto load = prompts.Load();
    EXPECT_TRUE(load.closes);
    EXPECT_EQ(load.box->text, QStringLiteral("Error getting Index Field."));

    // The report of the first assignment deleted: Prompts opens nothing.
    demo_.server().inspect([](testserver::ServerState& s) {
        std::erase_if(s.catalogue.profiles,
                      [](const testserver::Profile& p) { return p.name == "TRIALBL"; });
        s.profileLists.clear();
    });
    EXPECT_EQ(logic_.startPrompts().box->text, QStringLiteral("Error getting Report Profile."));
    (void)start;
}

TEST_F(MasterIndexTest, PromptsOkFindsEveryMasterFieldBeforeWritingAny)
{
    loadNew();
    (void)offered();
    ASSERT_TRUE(assign(QStringLiteral("TRIALBL:NUMALPHA")));
    frmMasterIndexPromptsLogic prompts;
    prompts.setMasterIndex(logic_.MasterIndex());
    prompts.setIndexDef(logic_.startPrompts().indexDef);
    ASSERT_FALSE(prompts.Load().closes);
    // Both rows are changed so that a dialog writing row by row would already have stored "Number"
    // when it failed at the second.
    prompts.changed(0, QStringLiteral("Number"));
    prompts.changed(1, QStringLiteral("Name"));
    // The second master field goes from the definition while the dialog is open.
    std::int32_t istat = -1;
    ASSERT_EQ(
        objectIn(logic_.MasterIndex())->DeleteIndexField(toBstr(QStringLiteral("A")).get(), &istat),
        0);
    ASSERT_EQ(istat, 0);
    const auto answer = prompts.OK();
    EXPECT_FALSE(answer.closes);
    EXPECT_EQ(answer.box->text, QStringLiteral("Error getting Master Index Field."));
    EXPECT_FALSE(prompts.Ok());
    // The remaining field still reads "N" and not "Number": the failed lookup of A stopped OK
    // before its first write, so the user is not left with half of the prompts changed.
    EXPECT_EQ(masterFields(*objectIn(logic_.MasterIndex())), QStringList{"N 1/10"});
}

TEST_F(MasterIndexTest, AssignIndexTakesAWholeNumberOfAtLeastOne)
{
    const QString asked = QStringLiteral("Please enter the number of Report Versions.");
    // `why` may stay empty. "0" is a whole number and not negative, so it is refused with the
    // general request alone, whereas "0.4" is told first that it is not whole.
    struct Case {
        const char* typed;
        std::int32_t versions; // -1: refused, saying `why` first
        const char* why = "";
    };
    for (const Case& c :
         {Case{"", -1, "No number was typed. "}, Case{".", -1, "\".\" is not a number. "},
          Case{"0", -1}, Case{"0.4", -1, "\"0.4\" is not a whole number. "},
          Case{"2.5", -1, "\"2.5\" is not a whole number. "},
          Case{"10.5", -1, "\"10.5\" is not a whole number. "},
          Case{"1 2", -1, "\"1 2\" is not a number. "},
          Case{"3-1", -1, "\"3-1\" is not a number. "},
          Case{"12abc", -1, "\"12abc\" is not a number. "},
          Case{"1.2.3", -1, "\"1.2.3\" is not a number. "},
          Case{"-1", -1, "\"-1\" is a negative number. "}, Case{" 12 ", 12},
          Case{"2147483647", 2147483647},
          Case{"2147483648", -1,
               "\"2147483648\" is larger than any number taken (2147483647). "}}) {
        // A fresh dialog for each text, so that a number accepted earlier cannot remain in
        // VersionsToKeep(). Its -1 means nothing accepted and cannot be mistaken for input, as a
        // typed "-1" is refused. 2147483647, the largest 32-bit signed value, is taken, and one
        // more is refused with its own text instead of wrapping round.
        frmVersionsToKeepLogic dialog;
        const auto refused = dialog.OK(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.VersionsToKeep(), c.versions) << c.typed;
        if (c.versions == -1) {
            ASSERT_TRUE(refused) << c.typed;
            EXPECT_EQ(refused->text, QString::fromLatin1(c.why) + asked);
        }
    }
}

TEST_F(MasterIndexTest, PropertiesShowTheFieldCountOrKeepTheirCaptions)
{
    frmMasterIndexPropertiesLogic custno;
    custno.setServer(server_);
    custno.setMasterIndex(QStringLiteral("CUSTNO"));
    EXPECT_FALSE(custno.Load());
    EXPECT_EQ(custno.FieldCount(), QStringLiteral("1"));
    EXPECT_EQ(custno.ServerName(), DemoServer::name());

    // An index without fields is a successful read with the count "0". This has to stay distinct
    // from the failed read below, which gives no count.
    demo_.server().inspect(
        [](testserver::ServerState& s) { s.catalogue.masterIndexes.front().fields.clear(); });
    frmMasterIndexPropertiesLogic empty;
    empty.setServer(server_);
    empty.setMasterIndex(QStringLiteral("CUSTNO"));
    EXPECT_FALSE(empty.Load());
    EXPECT_EQ(empty.FieldCount(), QStringLiteral("0"));

    frmMasterIndexPropertiesLogic unknown;
    unknown.setServer(server_);
    unknown.setMasterIndex(QStringLiteral("NOSUCH"));
    const auto box = unknown.Load();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, QStringLiteral("Get Master Index Definition Failure"));
    EXPECT_EQ(box->title, QStringLiteral("Error"));
    // After a failed read both values are empty optionals and not "0" or an empty name, which
    // tells the form to leave its captions alone.
    EXPECT_FALSE(unknown.FieldCount());
    EXPECT_FALSE(unknown.MasterIndexName());
}

} // namespace
} // namespace desk::test
