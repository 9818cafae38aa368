/*
 * Turns the profile's COM collections and identifiers into plain vectors and back, so a test can
 * compare whole lists. Criteria go out through a collection that the profile itself creates and
 * then takes back in storeCriteria, and come in as copies made by criteriaOf. Identifiers are
 * walked with the profile's first/next calls. The non-static helpers work on the inherited
 * profile_, which must be set before they run.
 */
#pragma once
// The fixture of the identification and profile-dialog tests: the demo profile INVOICE
// fetched through the real QvLink from the stand-in server (it holds TITLE, number 1), with
// its identifiers and identification criteria read and written as plain values.
#include "desk/criteria/CriteriaGrid.h"
#include "desk/indexdefs/tests/DemoProfileTest.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "desk/server/clsReportID.h"

#include <vector>
#include "qvlink/automation/QvLinkLib.h"

namespace desk::test {

using Criteria = std::vector<BuiltCriterion>;

class IdentificationProfile : public DemoProfileTest {
protected:
    // A null collection or a failed count gives an empty list, so a test that expects no criteria
    // cannot tell these cases apart.
    static Criteria criteriaOf(qvlink::ISearchCriteriaCollection* collection)
    {
        Criteria list;
        std::int32_t count = 0;
        if (!collection || win::FAILED(collection->get_Count(&count))) return list;
        // Items are numbered from 1: a count of 2 reads items 1 and 2.
        for (std::int32_t k = 1; k <= count; ++k) {
            com::Variant item;
            (void)collection->get_Item(k, &item);
            const auto criterion = objectOf<qvlink::ISearchFldCriteria>(item);
            // An item that is not a field criterion is left out, so the result can be shorter than
            // the count.
            if (!criterion) continue;
            BuiltCriterion c;
            com::Bstr value;
            (void)criterion->get_FieldNumber(&c.field);
            (void)criterion->get_CompareOperator(&c.compare);
            (void)criterion->get_LogicalOperator(&c.connector);
            (void)criterion->get_IndexValue(value.out());
            c.value = fromBstr(value);
            list.push_back(c);
        }
        return list;
    }
    com::ComPtr<qvlink::ISearchCriteriaCollection> collection(const Criteria& criteria)
    {
        com::Variant made;
        std::int32_t status = -1;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return the collection.
        EXPECT_EQ(profile_->CreateSearchCriteria(&made, &status), 0);
        auto list = objectOf<qvlink::ISearchCriteriaCollection>(made);
        for (const BuiltCriterion& c : criteria)
            EXPECT_EQ(list->AddCriteria(c.field, c.compare, c.connector, toBstr(c.value).get()), 0);
        return list;
    }
    void storeCriteria(const Criteria& criteria)
    {
        const auto list = collection(criteria);
        std::int32_t status = -1;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(profile_->SetReportIDCriteria(com::Variant(list.get()), &status), 0);
        ASSERT_EQ(status, 0);
    }
    Criteria storedCriteria() { return storedCriteria(*profile_); }
    // Takes the profile as an argument so that a test can also read one other than profile_.
    static Criteria storedCriteria(qvlink::IReportProfile& profile)
    {
        com::Variant read;
        std::int32_t status = -1;
        (void)profile.GetReportIDCriteria(&read, &status);
        return criteriaOf(objectOf<qvlink::ISearchCriteriaCollection>(read).get());
    }
    std::vector<clsReportID> identifiers() { return identifiers(*profile_); }
    static std::vector<clsReportID> identifiers(qvlink::IReportProfile& profile)
    {
        std::vector<clsReportID> list;
        com::Variant item;
        // Starts as a failure, so a first call that leaves the status unwritten yields an empty
        // list.
        std::int32_t status = -1;
        (void)profile.GetFirstReportIdentifier(&item, &status);
        while (status == 0) {
            clsReportID record;
            if (record.Initialize(idHandle(objectOf<qvlink::IReportId>(item).get())).failed())
                ADD_FAILURE() << "an identifier of the profile could not be read";
            // Added even when Initialize failed, so the list keeps one entry per identifier
            // fetched.
            list.push_back(record);
            // Emptied first, so the identifier just read is not carried into the next fetch.
            item = com::Variant();
            (void)profile.GetNextReportIdentifier(&item, &status);
        }
        return list;
    }
    // Adds an identifier straight to the profile; its number.
    std::int32_t addIdentifier(const QString& name)
    {
        com::Variant item;
        std::int32_t status = -1;
        (void)profile_->CreateReportIdentifier(&item, &status);
        const auto identifier = objectOf<qvlink::IReportId>(item);
        EXPECT_TRUE(identifier);
        (void)identifier->put_IDName(toBstr(name).get());
        (void)identifier->put_Row(3);
        (void)identifier->put_Column(1);
        (void)identifier->put_Length(4);
        // Stays 0 if the number cannot be read.
        std::int32_t number = 0;
        (void)identifier->get_SequenceNum(&number);
        return number;
    }
    // Builds a plain value without touching the profile; record("A") has row 1, column 1, length
    // 5.
    static clsReportID record(const QString& name, std::int32_t row = 1, std::int32_t column = 1,
                              std::int32_t length = 5)
    {
        clsReportID r;
        r.IDName = name;
        r.Row = row;
        r.Column = column;
        r.Length = length;
        return r;
    }
    // Keeps the list's order and any duplicates, so comparing names also checks the sequence.
    static QStringList names(const std::vector<clsReportID>& list)
    {
        QStringList out;
        for (const clsReportID& r : list)
            out << r.IDName;
        return out;
    }
};

} // namespace desk::test
