#include "desk/indexdefs/frmMasterIndexPromptsLogic.h"
#include "desk/common/AutomationText.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ServerCall.h"
#include "desk/common/WholeRead.h"

#include <algorithm>
#include <utility>

namespace desk {

using qvlink::IIndexFld;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;

namespace {

ui::MessageBoxRequest error(const QString& text, CallRoute route = {})
{
    return failureBox(text, route, ui::vbOKOnly | ui::vbCritical);
}

ui::MessageBoxRequest error(const QString& text, const ServerResult& result, CallRoute route)
{
    return failureBox(text, result, route, ui::vbOKOnly | ui::vbCritical);
}

ServerResult writePrompt(IMasterIndexFld& field, const QString& prompt)
{
    return serverInvoke(field, &IMasterIndexFld::put_DisplayText, toBstr(prompt).get());
}

} // namespace

frmMasterIndexPromptsLogic::LoadAnswer frmMasterIndexPromptsLogic::Load()
{
    LoadAnswer answer;
    Ok_ = false;
    answer.closes = true;
    if (!MasterIndex_) {
        answer.box = error(QStringLiteral("Master Index Definition is required."));
        return answer;
    }
    if (!IndexDef_) {
        answer.box = error(QStringLiteral("Index Definition is required."));
        return answer;
    }
    WholeRead read;
    name_ = read.text(*MasterIndex_, &IMasterIndexDef::get_Name);
    std::vector<com::ComPtr<IMasterIndexFld>> masters;
    read.walk<IMasterIndexFld>(
        [&](com::VARIANT* item) {
            return serverCall(MasterIndex_, &IMasterIndexDef::GetFirstIndexField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(MasterIndex_, &IMasterIndexDef::GetNextIndexField, item);
        },
        [&](IMasterIndexFld& field) { masters.emplace_back(&field); });
    if (read.failed() || masters.empty()) {
        answer.box = error(QStringLiteral("Error getting Master Index Field."), client_);
        return answer;
    }
    // The index's fields by order number, read once and whole: a field list that broke off
    // is no field missing from it.
    std::vector<std::pair<std::int32_t, QString>> labels;
    read.walk<IIndexFld>(
        [&](com::VARIANT* item) {
            return serverCall(IndexDef_, &qvlink::IIndexDef::GetFirstIndexField, item);
        },
        [&](com::VARIANT* item) {
            return serverCall(IndexDef_, &qvlink::IIndexDef::GetNextIndexField, item);
        },
        [&](IIndexFld& field) {
            const std::int32_t order = read.value(field, &IIndexFld::get_OrderNum);
            labels.emplace_back(order, read.text(field, &IIndexFld::get_Name));
        });
    for (const auto& master : masters) {
        const std::int32_t order = read.value(*master, &IMasterIndexFld::get_OrderNumber);
        const QString prompt = read.text(*master, &IMasterIndexFld::get_DisplayText);
        const auto label =
            std::ranges::find(labels, order, &std::pair<std::int32_t, QString>::first);
        if (read.failed() || label == labels.end()) {
            answer.box = error(QStringLiteral("Error getting Index Field."), client_);
            rows_.clear();
            return answer;
        }
        rows_.push_back({label->second, prompt, order});
    }
    answer.closes = false;
    return answer;
}

void frmMasterIndexPromptsLogic::changed(std::size_t row, const QString& prompt)
{
    if (row < rows_.size()) rows_[row].prompt = prompt;
}

frmMasterIndexPromptsLogic::OkAnswer frmMasterIndexPromptsLogic::OK()
{
    OkAnswer answer;
    for (std::size_t at = 0; at < rows_.size(); ++at)
        if (rows_[at].prompt.isEmpty()) {
            answer.box = ui::MessageBoxRequest{QStringLiteral("Display Prompt cannot be blank."),
                                               ui::vbOKOnly | ui::vbExclamation, QString()};
            answer.row = at;
            return answer;
        }
    // Every master field is found before any is written: a field that cannot be found
    // leaves every prompt as it was, never a definition changed halfway that the editor
    // would not know had changed.
    std::vector<com::ComPtr<IMasterIndexFld>> fields;
    std::vector<QString> previous;
    for (const PromptRow& row : rows_) {
        com::Variant item;
        const ServerResult found =
            serverCall(MasterIndex_, &IMasterIndexDef::GetIndexField, row.orderNumber, &item);
        auto field = answeredObject<IMasterIndexFld>(found, item);
        WholeRead prompt;
        const QString written =
            field ? prompt.text(*field, &IMasterIndexFld::get_DisplayText) : QString();
        if (prompt.failed() || !field) {
            answer.box = error(QStringLiteral("Error getting Master Index Field."), client_);
            return answer;
        }
        fields.push_back(std::move(field));
        previous.push_back(written);
    }
    // A prompt the definition refuses puts back the ones written before it: OK stores every
    // prompt or none.
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const ServerResult written = writePrompt(*fields[at], rows_[at].prompt);
        if (written.answered()) continue;
        answer.box = error(QStringLiteral("Error setting Master Index Field."), written, client_);
        while (at-- > 0)
            if (writePrompt(*fields[at], previous[at]).failed())
                answer.box = error(QStringLiteral("Error setting Master Index Field. The Display "
                                                  "Prompts could not all be put back."),
                                   client_);
        return answer;
    }
    Ok_ = true;
    answer.closes = true;
    return answer;
}

} // namespace desk
