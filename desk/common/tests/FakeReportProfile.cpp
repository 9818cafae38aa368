/*
 * Plays a report profile from memory: texts and numbers sit in maps keyed by member name,
 * identifiers in a vector that the identifier calls search, walk and change. Property reads are
 * logged before a set failure is looked at, while property writes check first, so a refused write
 * leaves neither a value nor a log entry. A failing HRESULT stands for a call that broke; S_OK
 * with istat -1 stands for nothing found or the end of a walk. The walk keeps its place in
 * nextIdentifier_, which GetFirstReportIdentifier sets back.
 */
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/common/tests/FakeValues.h"
#include "platform/com/ErrorInfo.h"

#include <algorithm>
#include <stdexcept>

namespace desk::test {

// The condition groups as (none || unreadable == name) ? failure : value, so either one fails the
// read. A failed write returns before the field is touched.
#define QV_ID_TEXT(Member, field)                                                                  \
    HRESULT FakeReportId::get_##Member(BSTR* value)                                                \
    {                                                                                              \
        return none || unreadable == #Member ? win::E_FAIL : giveText(value, field);               \
    }                                                                                              \
    HRESULT FakeReportId::put_##Member(BSTR value)                                                 \
    {                                                                                              \
        if (none || unwritable == #Member) return win::E_FAIL;                                     \
        field = bstrText(value).toStdU16String();                                                  \
        return win::S_OK;                                                                          \
    }
#define QV_ID_NUMBER(Member, field)                                                                \
    HRESULT FakeReportId::get_##Member(std::int32_t* value)                                        \
    {                                                                                              \
        return none || unreadable == #Member ? win::E_FAIL : giveNumber(value, field);             \
    }                                                                                              \
    HRESULT FakeReportId::put_##Member(std::int32_t value)                                         \
    {                                                                                              \
        if (none || unwritable == #Member) return win::E_FAIL;                                     \
        field = value;                                                                             \
        return win::S_OK;                                                                          \
    }
// Failures are matched against the interface's name, the first argument: "IDName" makes this pair
// fail, "name" does not.
QV_ID_TEXT(IDName, name)
QV_ID_NUMBER(SequenceNum, sequence)
QV_ID_NUMBER(Row, row)
QV_ID_NUMBER(Column, column)
QV_ID_NUMBER(Length, length)
#undef QV_ID_TEXT
#undef QV_ID_NUMBER

FakeProfile::FakeProfile(std::u16string name)
    : criteria(com::makeObject<FakeCriteria>()), overlay(texts["FormOverlay"])
{
    // Adding this entry leaves overlay valid, since std::map does not move its entries. texts must
    // stay declared before overlay, because members are initialized in declaration order and
    // overlay binds to an entry of texts.
    texts["PcRptName"] = std::move(name);
}

void FakeProfile::read(const char* name)
{
    // Logged before the callback runs, so onRead already finds its own read at the end of reads.
    reads.emplace_back(name);
    if (onRead) onRead(name);
}

HRESULT FakeProfile::failure() const
{
    // Code 0 gives a bare E_FAIL; another code is left with its text in the COM error info, where
    // a caller that gets DISP_E_EXCEPTION looks for it.
    if (failureCode == 0) return win::E_FAIL;
    (void)com::setErrorInfo(u"QvLink", failureText, com::GUID_NULL, failureCode);
    return win::DISP_E_EXCEPTION;
}

HRESULT FakeProfile::getText(const char* name, BSTR* value)
{
    read(name);
    if (unreadable == name) return failure();
    // operator[] adds an empty text for a name not set before, so an unset property reads as empty
    // instead of failing.
    return giveText(value, texts[name]);
}

HRESULT FakeProfile::putText(const char* name, BSTR value)
{
    if (unwritable == name) return failure();
    texts[name] = bstrText(value).toStdU16String();
    writes.push_back(std::string(name) + '=' + bstrText(value).toStdString());
    return win::S_OK;
}

HRESULT FakeProfile::getNumber(const char* name, std::int32_t* value)
{
    read(name);
    if (unreadable == name) return failure();
    return giveNumber(value, numbers[name]);
}

HRESULT FakeProfile::putNumber(const char* name, std::int32_t value)
{
    // With writesTaken 1, the first write of the named property compares 1 <= 0 and passes,
    // leaving 0; the second compares 0 <= 0 and fails. Writes of other names stop at the name test
    // and use up nothing.
    if (unwritable == name || (laterWritesRefused == name && writesTaken-- <= 0)) return failure();
    numbers[name] = value;
    writes.push_back(std::string(name) + '=' + std::to_string(value));
    return win::S_OK;
}

// The vector shares ownership of the object, so the returned reference holds while the identifier
// stays in the list. Sequence numbers are taken as given, duplicates included.
FakeReportId& FakeProfile::identifier(std::u16string name, std::int32_t sequence)
{
    auto made = com::makeObject<FakeReportId>();
    made->name = std::move(name);
    made->sequence = sequence;
    identifiers.push_back(made);
    return *made;
}

HRESULT FakeProfile::get_RptIDCnt(std::int32_t* count)
{
    read("RptIDCnt");
    return giveNumber(count, static_cast<std::int32_t>(identifiers.size()));
}

HRESULT FakeProfile::GetReportIdentifier(std::int32_t sequence, VARIANT* out, std::int32_t* istat)
{
    read("GetReportIdentifier");
    // Looks up by sequence number, not by position; the first match wins, and the walk's position
    // stays as it was.
    for (const auto& id : identifiers)
        if (id->sequence == sequence) {
            put(out, id);
            *istat = 0;
            return win::S_OK;
        }
    *istat = -1;
    return win::S_OK;
}

HRESULT FakeProfile::GetFirstReportIdentifier(VARIANT* out, std::int32_t* istat)
{
    // The first step is logged as GetNextReportIdentifier too, since that method does the reading.
    nextIdentifier_ = 0;
    return GetNextReportIdentifier(out, istat);
}

HRESULT FakeProfile::GetNextReportIdentifier(VARIANT* out, std::int32_t* istat)
{
    read("GetNextReportIdentifier");
    // Tested before the end of the list, so a value equal to the list's size fails the step that
    // would report the end. The position does not move, so a repeated step fails again.
    if (identifierFails == nextIdentifier_) return win::E_FAIL;
    // The end of the list, as the library answers it: the status -1.
    if (nextIdentifier_ >= identifiers.size()) {
        *istat = -1;
        return win::S_OK;
    }
    put(out, identifiers[nextIdentifier_++]);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeProfile::GetFirstIndexDefinition(VARIANT*, std::int32_t* istat)
{
    *istat = -1;
    return win::S_OK;
}

HRESULT FakeProfile::GetNextIndexDefinition(VARIANT*, std::int32_t* istat)
{
    *istat = -1;
    return win::S_OK;
}

HRESULT FakeProfile::CreateReportIdentifier(VARIANT* out, std::int32_t* istat)
{
    if (createFails) return win::E_FAIL;
    auto made = com::makeObject<FakeReportId>();
    made->unwritable = madeUnwritable;
    made->unreadable = madeUnreadable;
    // With ten in the list the call still succeeds, but the object it hands out is marked none and
    // is not added.
    if (identifiers.size() >= 10) {
        made->none = true;
    } else {
        // Sequences 1, 2 and 5 give 6; an empty list gives 1.
        std::int32_t highest = 0;
        for (const auto& id : identifiers)
            highest = std::max(highest, id->sequence);
        made->sequence = highest + 1;
        identifiers.push_back(made);
    }
    // The identifier is already in the list here, so the caller sees a failure although the
    // profile has changed.
    if (createFailsAfterAdding) return win::E_FAIL;
    put(out, made);
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeProfile::GetReportIDCriteria(VARIANT* out, std::int32_t* istat)
{
    *istat = criteriaStatus;
    if (criteriaStatus == 0) put(out, criteria);
    return win::S_OK;
}

HRESULT FakeProfile::SetReportIDCriteria(const VARIANT&, std::int32_t* istat)
{
    // The argument is not read: GetReportIDCriteria hands out the criteria member itself, so what
    // a caller adds is already there, and storing is just counted.
    ++criteriaStored;
    *istat = 0;
    return win::S_OK;
}

HRESULT FakeProfile::DeleteReportIdentifier(BSTR name, std::int32_t* istat)
{
    if (deleteFails) return win::E_FAIL;
    const std::u16string named = bstrText(name).toStdU16String();
    const auto found = std::find_if(identifiers.begin(), identifiers.end(),
                                    [&](const auto& id) { return id->name == named; });
    *istat = found == identifiers.end() ? -1 : 0;
    // Erasing comes after the status is set, because it invalidates found.
    if (found != identifiers.end()) identifiers.erase(found);
    return win::S_OK;
}

HRESULT FakeProfile::Add(std::int32_t* istat)
{
    writes.emplace_back("Add");
    *istat = addStatus;
    return win::S_OK;
}

HRESULT FakeProfile::Update(std::int32_t* istat)
{
    writes.emplace_back("Update");
    // The call is already logged when the exception leaves it, and istat stays unwritten.
    if (updateThrows) throw std::runtime_error("The profile could not be stored");
    *istat = updateStatus;
    return win::S_OK;
}

} // namespace desk::test
