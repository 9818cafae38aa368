#pragma once
// The fixture of the tests that work on a real report profile object: ADMIN logged on to
// the stand-in server over the demo catalogue through the real QvLink, and the profile
// INVOICE fetched from it. (QvLink's interfaces come first: ObjectOf needs them whole.)
#include "qvlink/automation/QvLinkLib.h"

#include "desk/server/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/tests/DemoServer.h"
#include "desk/common/tests/DeskTest.h"
#include "desk/indexdefs/clsIndexDef.h"
#include "desk/server/HandleAccess.h"

#include <QStringList>

namespace desk::test {

// The handle a window holds a profile object by, also of a test's own profile object.
template <class Profile> ReportProfileHandle profileHandle(const com::ComPtr<Profile>& profile)
{
    return handleOf<qvlink::IReportProfile>(profile.get());
}

class DemoProfileTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        server_ = demo_.logOn(QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
        ASSERT_TRUE(server_);
        ASSERT_NO_FATAL_FAILURE(fetch());
    }

    // INVOICE as the server holds it now, into profile_.
    void fetch()
    {
        com::Variant item;
        std::int32_t istat = -1;
        ASSERT_EQ(server_->ServerConnection()->GetReportDefinition(
                      toBstr(QStringLiteral("INVOICE")).get(), &item, &istat),
                  0);
        ASSERT_EQ(istat, 0);
        profile_ = objectOf<qvlink::IReportProfile>(item);
        ASSERT_TRUE(profile_);
    }
    // Stores profile_ on the server.
    void store()
    {
        std::int32_t istat = -1;
        ASSERT_EQ(profile_->Update(&istat), 0);
        ASSERT_EQ(istat, 0);
    }

    // The profile's definition of that name as a fresh record; its IndexName empty when the
    // profile holds none.
    clsIndexDef load(const QString& name)
    {
        clsIndexDef record;
        record.IndexName = name;
        if (!record.Initialize(profileHandle(profile_))) record.IndexName.clear();
        return record;
    }
    static QStringList fieldNames(const clsIndexDef& record)
    {
        QStringList names;
        for (const auto& entry : record.IndexFields())
            names << entry.item->FieldName;
        return names;
    }
    static QStringList testFieldNames(const clsIndexDef& record)
    {
        QStringList names;
        for (const auto& entry : record.IndexTestFields())
            names << entry.item->FieldName;
        return names;
    }
    // INVOICE given, as an older client could store it, a second definition "account" beside
    // ACCOUNT (number 9, its one field STRAY), and the profile fetched again.
    void addStrayAccount()
    {
        demo_.server().inspect([](testserver::ServerState& s) {
            for (testserver::Profile& profile : s.catalogue.profiles) {
                if (profile.name != "INVOICE") continue;
                testserver::IndexDefinition stray = profile.indexes.front();
                stray.number = 9;
                stray.name = "account";
                stray.fields.resize(1);
                stray.fields.front().name = "STRAY";
                profile.indexes.push_back(stray);
            }
        });
        ASSERT_NO_FATAL_FAILURE(fetch());
    }
    std::int32_t definitionCount()
    {
        std::int32_t count = -1;
        (void)profile_->get_IndexDefCnt(&count);
        return count;
    }

    DemoServer demo_;
    std::shared_ptr<clsServer> server_;
    com::ComPtr<qvlink::IReportProfile> profile_;
};

} // namespace desk::test
