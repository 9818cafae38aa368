/*
 * Reads a master index definition's field count and prompts, and writes the prompts back. Reading
 * gathers the master fields first, then the index's fields as pairs of order number and name, and
 * joins the two by order number. Writing looks up each field and notes its present prompt before
 * it changes anything, because those notes are what a refusal is undone from. Both directions
 * identify a field by its order number, so a row that was read can be handed back for writing.
 */
#include "desk/server/MasterIndexDefCalls.h"

#include "desk/server/AutomationText.h"
#include "desk/server/ServerCall.h"
#include "desk/server/WholeRead.h"
#include "desk/server/clsServer.h"
#include "desk/server/HandleAccess.h"
#include "qvlink/automation/QvLinkLib.h"

#include <algorithm>
#include <utility>

namespace desk {

using qvlink::IIndexDef;
using qvlink::IIndexFld;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;

namespace {

ServerResult writePrompt(IMasterIndexFld& field, const QString& prompt)
{
    return serverInvoke(field, &IMasterIndexFld::put_DisplayText, toBstr(prompt).get());
}

} // namespace

ServerValue<std::int32_t> masterIndexFieldCount(const clsServer& server, const QString& name)
{
    qvlink::IClient* client = server.ServerConnection();
    if (!client) return {ServerResult(win::E_POINTER), 0};
    com::Variant item;
    ServerResult read =
        serverCall(client, &qvlink::IClient::GetMasterIndexDef, toBstr(name).get(), &item);
    const auto definition = answeredObject<IMasterIndexDef>(read, item);
    if (!definition) {
        // A failed call keeps its own result, so the caller sees the cause. A call that succeeded
        // without yielding a definition has no failure to pass on and becomes E_POINTER.
        if (read.failed()) return {std::move(read), 0};
        return {ServerResult(win::E_POINTER), 0};
    }
    return serverRead(definition, &IMasterIndexDef::get_FieldCount);
}

MasterIndexPromptsRead readMasterIndexPrompts(const MasterIndexDefHandle& definition,
                                              const IndexDefHandle& indexDef)
{
    using Unread = MasterIndexPromptsRead::Unread;
    IMasterIndexDef* master = objectIn(definition);
    IIndexDef* index = objectIn(indexDef);
    MasterIndexPromptsRead out;
    if (!master || !index) {
        out.unread = Unread::MasterFields;
        return out;
    }
    // One reader serves the whole function and its failure is looked at after each stage, so a
    // name that could not be read is also reported as MasterFields below.
    WholeRead read;
    out.name = read.text(*master, &IMasterIndexDef::get_Name);
    std::vector<com::ComPtr<IMasterIndexFld>> masters;
    read.walk<IMasterIndexFld>(
        [&](com::VARIANT* item) {
            return serverCall(*master, &IMasterIndexDef::GetFirstIndexField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(*master, &IMasterIndexDef::GetNextIndexField, item);
        },
        [&](IMasterIndexFld& field) { masters.emplace_back(&field); });
    if (read.failed() || masters.empty()) {
        out.unread = Unread::MasterFields;
        return out;
    }
    // The index's fields by order number, read once and whole: a field list that broke off
    // is no field missing from it.
    std::vector<std::pair<std::int32_t, QString>> labels;
    // A break in this walk is not tested here. The loop below does that on its first pass, which
    // is sure to happen because masters is not empty.
    read.walk<IIndexFld>(
        [&](com::VARIANT* item) {
            return serverCall(*index, &IIndexDef::GetFirstIndexField, item);
        },
        [&](com::VARIANT* item) { return serverCall(*index, &IIndexDef::GetNextIndexField, item); },
        [&](IIndexFld& field) {
            const std::int32_t order = read.value(field, &IIndexFld::get_OrderNum);
            labels.emplace_back(order, read.text(field, &IIndexFld::get_Name));
        });
    for (const auto& field : masters) {
        const std::int32_t order = read.value(*field, &IMasterIndexFld::get_OrderNumber);
        const QString prompt = read.text(*field, &IMasterIndexFld::get_DisplayText);
        const auto label =
            std::ranges::find(labels, order, &std::pair<std::int32_t, QString>::first);
        // The failure test belongs beside the lookup: after a failed read the order or the labels
        // may be incomplete, and a match found with them would mean nothing. Prompts gathered so
        // far are dropped, so the caller never gets a partial list.
        if (read.failed() || label == labels.end()) {
            out.unread = Unread::IndexFields;
            out.prompts.clear();
            return out;
        }
        out.prompts.push_back({label->second, prompt, order});
    }
    return out;
}

MasterIndexPromptsWritten writeMasterIndexPrompts(const MasterIndexDefHandle& definition,
                                                  const std::vector<MasterIndexPrompt>& prompts)
{
    MasterIndexPromptsWritten out;
    IMasterIndexDef* master = objectIn(definition);
    if (!master) {
        out.found = false;
        return out;
    }
    std::vector<com::ComPtr<IMasterIndexFld>> fields;
    std::vector<QString> previous;
    // Rows are resolved in the order given, so fields[at], previous[at] and prompts[at] belong
    // together. The write loop and the undo below depend on that.
    for (const MasterIndexPrompt& row : prompts) {
        com::Variant item;
        const ServerResult found =
            serverCall(*master, &IMasterIndexDef::GetIndexField, row.orderNumber, &item);
        auto field = answeredObject<IMasterIndexFld>(found, item);
        WholeRead prompt;
        const QString written =
            field ? prompt.text(*field, &IMasterIndexFld::get_DisplayText) : QString();
        if (prompt.failed() || !field) {
            out.found = false;
            return out;
        }
        fields.push_back(std::move(field));
        previous.push_back(written);
    }
    for (std::size_t at = 0; at < prompts.size(); ++at) {
        ServerResult written = writePrompt(*fields[at], prompts[at].prompt);
        if (written.answered()) continue;
        out.refused.emplace(std::move(written));
        // Goes back from the field before the refused one. If the third prompt is refused, at is 2
        // and fields 1 and 0 get their former prompts. A failure here is noted and the loop goes
        // on, so that as many as possible are restored.
        while (at-- > 0)
            if (writePrompt(*fields[at], previous[at]).failed()) out.putBack = false;
        return out;
    }
    return out;
}

} // namespace desk
