/*
 * Copies one identification field between a plain record and the profile's server object, in
 * either direction. Initialize gathers every property in a scratch record before replacing this
 * one, while SaveReportID writes straight into the object. Both stop at the first call that fails
 * and return its result.
 */
#include "desk/server/clsReportID.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

#include <utility>

namespace desk {

namespace {

using IdNumberGet = win::HRESULT (qvlink::IReportId::*)(std::int32_t*);
using IdNumberPut = win::HRESULT (qvlink::IReportId::*)(std::int32_t);

} // namespace

ServerResult clsReportID::Initialize(const ReportIdHandle& handle)
{
    if (!handle) return ServerResult(win::E_POINTER);
    qvlink::IReportId& identifier = *objectIn(handle);
    auto name = serverRead(identifier, &qvlink::IReportId::get_IDName);
    if (name.failed()) return ServerResult(std::move(name));
    clsReportID read;
    read.IDName = name.value();
    // Pairs each getter with the scratch field it fills. If get_Length fails, the name, row and
    // column already read are dropped with the scratch record.
    const std::pair<IdNumberGet, std::int32_t*> numbers[] = {
        {&qvlink::IReportId::get_Row, &read.Row},
        {&qvlink::IReportId::get_Column, &read.Column},
        {&qvlink::IReportId::get_Length, &read.Length},
        {&qvlink::IReportId::get_SequenceNum, &read.SequenceNumber},
    };
    for (const auto& [get, into] : numbers) {
        auto number = serverRead(identifier, get);
        if (number.failed()) return ServerResult(std::move(number));
        *into = number.value();
    }
    // Only a record read whole replaces this one.
    *this = std::move(read);
    // The name's read was answered, or this point would not be reached, so its result stands for
    // the whole read.
    return ServerResult(std::move(name));
}

ServerResult clsReportID::SaveReportID(const ReportIdHandle& handle) const
{
    if (!handle) return ServerResult(win::E_POINTER);
    qvlink::IReportId& identifier = *objectIn(handle);
    ServerResult result =
        serverInvoke(identifier, &qvlink::IReportId::put_IDName, toBstr(IDName).get());
    if (result.failed()) return result;
    const std::pair<IdNumberPut, std::int32_t> numbers[] = {
        {&qvlink::IReportId::put_Row, Row},
        {&qvlink::IReportId::put_Column, Column},
        {&qvlink::IReportId::put_Length, Length},
        {&qvlink::IReportId::put_SequenceNum, SequenceNumber},
    };
    // Nothing is put back here: when put_Column fails, the name and row stay written, while length
    // and number keep their old values.
    for (const auto& [put, value] : numbers) {
        result = serverInvoke(identifier, put, value);
        if (result.failed()) return result;
    }
    return result;
}

} // namespace desk
