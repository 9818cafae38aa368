/*
 * Creates, fetches and lists the parts of an export template through calls on the version, its
 * templates and their fields. Each public function turns its handle into an object and answers
 * E_POINTER with a zero or empty value when there is none. Functions that make or fetch one object
 * go through madeBy; the two lists go through entriesOf, which walks the first and next calls, and
 * entryOf, which joins the two reads of an item into one entry.
 */
#include "desk/server/ReportExportCalls.h"

#include "desk/common/ObjectOf.h"
#include "desk/server/HandleAccess.h"
#include "desk/server/ServerCall.h"
#include "platform/com/Variant.h"
#include "qvlink/automation/QvLinkLib.h"

#include <functional>
#include <utility>

namespace desk {

namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;
using qvlink::IReportVersion;

// The object a call handed out, with the call's result.
template <class I, class Call> ServerValue<Handle<I>> madeBy(Call&& call)
{
    com::Variant out;
    ServerResult result = call(&out);
    const auto object = answeredObject<I>(result, out);
    return {std::move(result), handleOf(object)};
}

// An entry of its number and name, answered when both were read: else the first that failed.
ServerValue<ExportFieldEntry> entryOf(ServerValue<std::int32_t> number, ServerValue<QString> name)
{
    // The number's failure wins when both reads failed: the name's result is asked for and
    // dropped, and the answer carries the number's.
    if (number.failed()) {
        (void)name.answered();
        return {std::move(number), {}};
    }
    if (name.failed()) return {std::move(name), {}};
    // The value is copied out before the return moves `number`, whose result also becomes the
    // entry's.
    ExportFieldEntry entry{number.value(), name.take()};
    return {std::move(number), std::move(entry)};
}

// Every entry a first/next walk hands out, in its order, up to its end (the status -1). A
// step that failed, an item that is no such object, or an entry not read whole ends the walk
// with that failure and no entries.
template <class I>
ServerValue<std::vector<ExportFieldEntry>>
entriesOf(const std::function<ServerResult(com::VARIANT*)>& first,
          const std::function<ServerResult(com::VARIANT*)>& next,
          const std::function<ServerValue<ExportFieldEntry>(I&)>& each)
{
    std::vector<ExportFieldEntry> entries;
    com::Variant item;
    // The loop has no condition and ends by one of its returns. With two items it calls first,
    // next and next again; that third step brings the end status, and both entries are handed out.
    for (ServerResult step = first(&item);; step = next(&item)) {
        // Tested before failed(), so that the end of the walk answers S_OK with status 0 whatever
        // the end step's own result says. An end at the first step gives an empty list, not a
        // failure.
        if (step.outcome() == ServerOutcome::NotFoundOrRefused)
            return {ServerResult(win::S_OK, 0), std::move(entries)};
        if (step.failed()) return {std::move(step), {}};
        const auto object = objectOf<I>(item);
        if (!object) return {ServerResult(win::E_NOINTERFACE), {}};
        ServerValue<ExportFieldEntry> entry = each(*object);
        if (entry.failed()) return {std::move(entry), {}};
        entries.push_back(entry.take());
        // The next step gets an empty variant to write into, not one still holding the item just
        // read.
        item = com::Variant();
    }
}

} // namespace

ServerValue<std::int32_t> exportTemplatesAllowed(const ReportVersionHandle& handle)
{
    IReportVersion* version = objectIn(handle);
    if (!version) return {ServerResult(win::E_POINTER), 0};
    return serverRead(*version, &IReportVersion::IsExportTemplateAllowed);
}

ServerValue<ExportTemplateHandle> createExportTemplate(const ReportVersionHandle& handle)
{
    IReportVersion* version = objectIn(handle);
    if (!version) return {ServerResult(win::E_POINTER), ExportTemplateHandle()};
    // madeBy calls the lambda before it returns, so the local pointer captured by reference is
    // still there.
    return madeBy<IExportTemplate>([&](com::VARIANT* out) {
        return serverCall(*version, &IReportVersion::CreateExportTemplate, out);
    });
}

ServerValue<ExportFieldHandle> createExportField(const ExportTemplateHandle& handle)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return {ServerResult(win::E_POINTER), ExportFieldHandle()};
    return madeBy<IExportField>([&](com::VARIANT* out) {
        return serverCall(*t, &IExportTemplate::CreateExportField, out);
    });
}

ServerValue<ExportTestFieldHandle> createExportTestField(const ExportFieldHandle& handle)
{
    IExportField* f = objectIn(handle);
    if (!f) return {ServerResult(win::E_POINTER), ExportTestFieldHandle()};
    return madeBy<IExportTestField>([&](com::VARIANT* out) {
        return serverCall(*f, &IExportField::CreateExportTestField, out);
    });
}

ServerValue<ExportFieldHandle> fetchExportField(const ExportTemplateHandle& handle,
                                                std::int32_t number)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return {ServerResult(win::E_POINTER), ExportFieldHandle()};
    return madeBy<IExportField>([&](com::VARIANT* out) {
        return serverCall(*t, &IExportTemplate::GetExportField, number, out);
    });
}

ServerValue<ExportTestFieldHandle> fetchExportTestField(const ExportFieldHandle& handle,
                                                        std::int32_t number)
{
    IExportField* f = objectIn(handle);
    if (!f) return {ServerResult(win::E_POINTER), ExportTestFieldHandle()};
    return madeBy<IExportTestField>([&](com::VARIANT* out) {
        return serverCall(*f, &IExportField::GetExportTestField, number, out);
    });
}

ServerValue<std::vector<ExportFieldEntry>> exportFieldEntries(const ExportTemplateHandle& handle)
{
    IExportTemplate* t = objectIn(handle);
    if (!t) return {ServerResult(win::E_POINTER), {}};
    // The next call is given no position, only a place for its item, so the template object itself
    // must keep track of the walk; both calls have to go to the same one.
    return entriesOf<IExportField>(
        [&](com::VARIANT* item) {
            return serverCall(*t, &IExportTemplate::GetFirstExportField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(*t, &IExportTemplate::GetNextExportField, item);
        },
        [](IExportField& f) {
            // Read in a statement of its own because the order in which arguments are evaluated is
            // unspecified: this way the number is read before the column name.
            auto number = serverRead(f, &IExportField::get_FieldNumber);
            return entryOf(std::move(number), serverRead(f, &IExportField::get_ColumnName));
        });
}

ServerValue<std::vector<ExportFieldEntry>> exportTestFieldEntries(const ExportFieldHandle& handle)
{
    IExportField* f = objectIn(handle);
    if (!f) return {ServerResult(win::E_POINTER), {}};
    return entriesOf<IExportTestField>(
        [&](com::VARIANT* item) { return serverCall(*f, &IExportField::GetFirstTestField, item); },
        [&](com::VARIANT* item) { return serverCall(*f, &IExportField::GetNextTestField, item); },
        [](IExportTestField& test) {
            // The name first, as the list has always been read.
            auto name = serverRead(test, &IExportTestField::get_FieldName);
            // A failed name ends here with the number unread, so entryOf can only meet a failed
            // number. The type is spelled out because the lambda declares none and its returns
            // must agree.
            if (name.failed()) return ServerValue<ExportFieldEntry>{std::move(name), {}};
            return entryOf(serverRead(test, &IExportTestField::get_FieldNum), std::move(name));
        });
}

} // namespace desk
