#pragma once
// MasterIndexDef: one master index definition with its key fields and assigned profile
// indexes, made by the Client's members, which bind it to the session and to the master
// index it then owns. InsertDB stores the whole definition. A definition of a
// MasterIndexDefCol has no session: it cannot be stored and asks the server for nothing.
// Made by CLSID it stays unbound.
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/Wrapped.h"

#include "platform/com/Object.h"
#include "qvlink/core/records/CQuivMasterIndex.h"

#include <cstddef>
#include <memory>

namespace qvlink {

class CMasterIndexDef : public com::Object<CMasterIndexDef, IMasterIndexDef,
                                           com::SupportErrorInfoFor<IMasterIndexDef>> {
public:
    // False (and the object stays unbound) without a session or a master index.
    bool Bind(SessionRef session, std::unique_ptr<CQuivMasterIndex> index);
    // An element of a collection's list, which it keeps alive; false for none.
    bool BindElement(std::shared_ptr<CQuivMasterIndex> index);

    HRESULT get_FieldCount(std::int32_t* value) override;
    HRESULT get_Name(BSTR* value) override;
    HRESULT put_Name(BSTR value) override;
    HRESULT GetIndexField(std::int32_t FieldNumber, VARIANT* pMasterIndexField,
                          std::int32_t* istat) override;
    HRESULT InsertDB(std::int32_t* istat) override;
    HRESULT CreateIndexField(VARIANT* pvarInxField, std::int32_t* istat) override;
    HRESULT GetAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                    VARIANT* pvarAssignedProfInx, std::int32_t* istat) override;
    HRESULT NewAssignedProfileIndex(VARIANT* pvarAssignedProfInx, std::int32_t* istat) override;
    HRESULT RemoveAssignedProfileIndex(BSTR ProfileName, std::int32_t IndexNbr,
                                       std::int32_t* istat) override;
    HRESULT GetFirstAssignedProfileIndex(VARIANT* pvarAssignedProfInx,
                                         std::int32_t* istat) override;
    HRESULT GetNextAssignedProfileIndex(VARIANT* pvarAssignedProfInx, std::int32_t* istat) override;
    HRESULT DeleteIndexField(BSTR FieldName, std::int32_t* istat) override;
    HRESULT GetFirstIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat) override;
    HRESULT GetNextIndexField(VARIANT* pvarMasterIndexField, std::int32_t* istat) override;

private:
    void Attach(SessionRef session, std::shared_ptr<CQuivMasterIndex> index);
    enum class Needs { Index, Session };
    template <class F> HRESULT DefMember(std::int32_t* istat, F&& body, Needs needs = Needs::Index);
    template <class F> HRESULT FieldMember(VARIANT* out, std::int32_t* istat, F&& body);
    HRESULT HandOutField(CMasterIndexField* field, VARIANT* out, std::int32_t* istat);
    HRESULT HandOutAssigned(std::shared_ptr<CMasterIndexAssignedProfileIndex> entry, VARIANT* out,
                            std::int32_t* istat);

    SessionRef session_;
    std::shared_ptr<CQuivMasterIndex> index_;
    long long fieldCursor_ = -1;
    // The assigned-index walk runs over a copy of the list of its own.
    std::shared_ptr<ElementList<CMasterIndexAssignedProfileIndex>> walk_;
    std::size_t walkCursor_ = 0;
    bool walkStarted_ = false;
    // Whether the server may hold assignments past those the object holds: only a definition
    // the server sent a full piece of has more to fetch, never one made here.
    bool morePieces_ = false;
};

} // namespace qvlink
