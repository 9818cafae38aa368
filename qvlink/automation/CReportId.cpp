/*
 * Exposes the properties of one shared report identifier entry to automation callers. Bind hands
 * over the entry, and the properties then read or write it directly, with no local copy to save.
 * Without an entry the name property raises an error, while the number properties read as 0 and
 * ignore writes.
 */
#include "qvlink/automation/CReportId.h"

#include "qvlink/automation/MemberErrors.h"
#include "qvlink/automation/MemberSkeleton.h"
#include "qvlink/automation/VariantArgs.h"

namespace qvlink {

namespace {

constexpr ObjectIdentity kReportId{CLSID_ReportId, IID_IReportId};
constexpr MemberError kReportIdNotInitialized{"Report identifier object not initialized", 0, false,
                                              ErrorCode::Checked};

// Keeps the low 16 bits and reads them as signed: 5 stays 5, 32768 becomes -32768 and 65537
// becomes 1. Row, column and length pass through here, whereas the sequence number is stored at
// full width.
std::int16_t signed16(std::int32_t value)
{
    return static_cast<std::int16_t>(low16(value));
}

} // namespace

bool CReportId::Bind(std::shared_ptr<CQuivReportIdentifier> entry)
{
    // An object that is already bound keeps its entry when none is passed.
    if (!entry) return false;
    entry_ = std::move(entry);
    return true;
}

HRESULT CReportId::get_IDName(BSTR* value)
{
    return getterMember(CLSID_ReportId, value, [&] {
        if (!entry_) return raise(kReportId, kReportIdNotInitialized);
        return newString(value, entry_->IDName());
    });
}

HRESULT CReportId::put_IDName(BSTR value)
{
    return com::guardedMember(CLSID_ReportId, [&] {
        if (!entry_) return raise(kReportId, kReportIdNotInitialized);
        entry_->IDName(ansiOf(value));
        return win::S_OK;
    });
}

HRESULT CReportId::get_SequenceNum(std::int32_t* value)
{
    return giveNumber(value, entry_ ? entry_->SequenceNum() : 0);
}

HRESULT CReportId::put_SequenceNum(std::int32_t value)
{
    if (entry_) entry_->SequenceNum(value);
    return win::S_OK;
}

HRESULT CReportId::get_Row(std::int32_t* value)
{
    return giveNumber(value, entry_ ? entry_->Row() : 0);
}

HRESULT CReportId::put_Row(std::int32_t value)
{
    // A value outside the 16-bit range wraps and is not refused; the call returns S_OK either way.
    if (entry_) entry_->Row(signed16(value));
    return win::S_OK;
}

HRESULT CReportId::get_Column(std::int32_t* value)
{
    return giveNumber(value, entry_ ? entry_->Column() : 0);
}

HRESULT CReportId::put_Column(std::int32_t value)
{
    if (entry_) entry_->Column(signed16(value));
    return win::S_OK;
}

HRESULT CReportId::get_Length(std::int32_t* value)
{
    return giveNumber(value, entry_ ? entry_->Length() : 0);
}

HRESULT CReportId::put_Length(std::int32_t value)
{
    if (entry_) entry_->Length(signed16(value));
    return win::S_OK;
}

} // namespace qvlink
