#pragma once
// A master index as the kit's fake Client serves it to the master index windows: its
// definition with its fields, the keys that the data walk pages through (one position, as
// QvLink keeps it), the hits of each key, and the criteria collections the windows made. Its
// fields and hits are the kit's: its fields FakeFields, its hits catalogued versions.
#include "desk/common/tests/FakeClient.h"
#include "desk/common/tests/FakeClientObjects.h"
#include "desk/common/tests/FakeField.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/Stub.h"

#include "platform/com/Object.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace desk::test {

// A hit: a version as the catalogue lists it (its profile the report name), and the index of
// its profile it was found on. By default version 1 of INVOICE on index 1, its profile and
// catalogue date and time padded as the server sends them.
struct FakeMasterHit : CatalogueVersion {
    FakeMasterHit();
    explicit FakeMasterHit(CatalogueVersion version, std::int32_t on = 1)
        : CatalogueVersion(std::move(version)), index(on)
    {
    }
    std::int32_t index = 1;
};

struct MasterScript {
    QString name = QStringLiteral("CUSTNO");
    std::vector<FakeField> fields;
    std::int32_t definitionStatus = 0;
    std::int32_t firstFieldStatus = 0;
    std::int32_t indexFieldStatus = 0; // GetIndexField answers it when not 0
    // The step of the field walk (1 the second field) that fails as a call, as when the
    // connection drops midway; -1: none.
    std::int32_t fieldStepFailsAt = -1;
    // GetIndexField answers -1 once it has given this many fields; -1: never.
    std::int32_t indexFieldsReadable = -1;
    // The keys that every criteria match, in the server's order; the data walk's answers.
    std::vector<QString> keys;
    // The hits of each key.
    std::map<QString, std::vector<FakeMasterHit>> hits;
    // The collections CreateSearchCriteria made, in order (a status other than 0 makes none),
    // and the criteria each data walk started with ("field op connector value" each).
    std::int32_t criteriaStatus = 0;
    std::vector<com::ComPtr<FakeCriteria>> criteriaMade;
    std::vector<std::vector<std::string>> searched;
    // GetFirstMasterIndexData and GetLastMasterIndexData fail as calls with this description,
    // and GetNextMasterMatch with matchError.
    QString dataError;
    QString matchError;
    // GetFirstMasterIndexData and GetLastMasterIndexData answer this status when not 0 (3: the
    // library's status for a reply that never came).
    std::int32_t dataStatus = 0;
    // The steps of the data walk so far (each call of its four members), and those (counted
    // as `steps` counts them) that fail as calls, as a page the server refused does, leaving
    // the position where it was.
    int steps = 0;
    std::set<int> failingSteps;
    // The requests answered, in order.
    std::vector<std::string> calls;
};

class FakeMasterFld : public FakeFieldMembers<com::Object<FakeMasterFld, qvlink::IMasterIndexFld>> {
public:
    using FakeFieldMembers::FakeFieldMembers;
    HRESULT get_DisplayText(BSTR* value) override
    {
        return giveText(value, field_.displayText.empty() ? field_.name : field_.displayText);
    }
    HRESULT get_OrderNumber(std::int32_t* value) override
    {
        return giveNumber(value, field_.orderNum);
    }
    QV_STUB(put_Name, BSTR)
    QV_STUB(put_DisplayText, BSTR)
    QV_STUB(put_Type, std::int32_t)
    QV_STUB(put_Length, std::int32_t)
    QV_STUB(put_OrderNumber, std::int32_t)
};

class FakeMasterIndex : public com::Object<FakeMasterIndex, qvlink::IMasterIndexDef> {
public:
    explicit FakeMasterIndex(std::shared_ptr<MasterScript> script) : script_(std::move(script)) {}
    HRESULT get_FieldCount(std::int32_t* value) override;
    HRESULT get_Name(BSTR* value) override;
    HRESULT GetIndexField(std::int32_t number, VARIANT* field, std::int32_t* istat) override;
    HRESULT GetFirstIndexField(VARIANT* field, std::int32_t* istat) override;
    HRESULT GetNextIndexField(VARIANT* field, std::int32_t* istat) override;
    QV_STUB(put_Name, BSTR)
    QV_STUB(InsertDB, std::int32_t*)
    QV_STUB(CreateIndexField, VARIANT*, std::int32_t*)
    QV_STUB(GetAssignedProfileIndex, BSTR, std::int32_t, VARIANT*, std::int32_t*)
    QV_STUB(NewAssignedProfileIndex, VARIANT*, std::int32_t*)
    QV_STUB(RemoveAssignedProfileIndex, BSTR, std::int32_t, std::int32_t*)
    QV_STUB(GetFirstAssignedProfileIndex, VARIANT*, std::int32_t*)
    QV_STUB(GetNextAssignedProfileIndex, VARIANT*, std::int32_t*)
    QV_STUB(DeleteIndexField, BSTR, std::int32_t*)

private:
    std::shared_ptr<MasterScript> script_;
    std::size_t cursor_ = 0;
};

class FakeMasterReport
    : public FakeVersionMembers<com::Object<FakeMasterReport, qvlink::IMasterIndexReport>> {
public:
    explicit FakeMasterReport(const FakeMasterHit& hit) : FakeVersionMembers(hit), index_(hit.index)
    {
    }
    HRESULT get_DateOfCatalog(BSTR* value) override { return giveText(value, v_.catalogDate); }
    HRESULT get_TimeOfCatalog(BSTR* value) override { return giveText(value, v_.catalogTime); }
    HRESULT get_profile(BSTR* value) override { return giveText(value, v_.reportName); }
    HRESULT get_IndexNumber(std::int32_t* value) override { return giveNumber(value, index_); }
    QV_STUB(get_MasterXID, BSTR*)
    QV_STUB(get_PageNo, std::int32_t*)
    QV_STUB(get_QueryResults, BSTR*)

private:
    std::int32_t index_;
};

// The kit's fake Client with the master index of the script.
class MasterIndexClient : public FakeClient {
public:
    MasterIndexClient(std::shared_ptr<ClientScript> script, std::shared_ptr<MasterScript> master)
        : FakeClient(std::move(script)), master_(std::move(master))
    {
    }
    HRESULT GetMasterIndexDef(BSTR name, VARIANT* definition, std::int32_t* istat) override;
    HRESULT CreateSearchCriteria(VARIANT* criteria, std::int32_t* istat) override;
    HRESULT GetFirstMasterIndexData(BSTR name, VARIANT* key, VARIANT* criteria,
                                    std::int32_t* istat) override;
    HRESULT GetLastMasterIndexData(BSTR name, VARIANT* key, VARIANT* criteria,
                                   std::int32_t* istat) override;
    HRESULT GetNextMasterIndexData(VARIANT* key, std::int32_t* istat) override;
    HRESULT GetPrevMasterIndexData(VARIANT* key, std::int32_t* istat) override;
    HRESULT GetFirstMasterMatch(BSTR name, BSTR key, VARIANT* hit, std::int32_t* istat) override;
    HRESULT GetNextMasterMatch(VARIANT* hit, std::int32_t* istat) override;
    // The catalogue's record of a version: the script's versions of the profile when it has
    // any, else the hit of that profile and number (the hits are catalogued versions).
    HRESULT GetReportVersion(BSTR profile, std::int32_t version, VARIANT* record,
                             std::int32_t* istat) override;

private:
    HRESULT start(const char* member, VARIANT* key, VARIANT* criteria, bool last,
                  std::int32_t* istat);
    HRESULT move(const char* member, VARIANT* key, std::ptrdiff_t by, std::int32_t* istat);
    static HRESULT refusedPage();

    std::shared_ptr<MasterScript> master_;
    std::ptrdiff_t at_ = -1;
    std::vector<FakeMasterHit> hits_;
    std::size_t hit_ = 0;
};

} // namespace desk::test
