#include "desk/indexdefs/frmMasterIndexPromptsLogic.h"
#include "desk/indexdefs/AutomationWalk.h"
#include "desk/indexdefs/FieldMembers.h"
#include "desk/indexdefs/HandedOut.h"

namespace desk {

using qvlink::IIndexFld;
using qvlink::IMasterIndexDef;
using qvlink::IMasterIndexFld;
namespace fm = fieldmembers;

namespace {

ui::MessageBoxRequest error(const QString& text)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly | ui::vbCritical, QString()};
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
    name_ = fm::text(*MasterIndex_, &IMasterIndexDef::get_Name);
    std::vector<com::ComPtr<IMasterIndexFld>> masters;
    walkObjects<IMasterIndexFld>(
        [&](com::VARIANT* item, std::int32_t* istat) {
            return MasterIndex_->GetFirstIndexField(item, istat);
        },
        [&](com::VARIANT* item, std::int32_t* istat) {
            return MasterIndex_->GetNextIndexField(item, istat);
        },
        [&](const com::ComPtr<IMasterIndexFld>& field) { masters.push_back(field); });
    if (masters.empty()) {
        answer.box = error(QStringLiteral("Error getting Master Index Field."));
        return answer;
    }
    for (const auto& master : masters) {
        const std::int32_t order =
            master ? fm::number(*master, &IMasterIndexFld::get_OrderNumber) : 0;
        std::optional<QString> label;
        walkObjects<IIndexFld>(
            [&](com::VARIANT* item, std::int32_t* istat) {
                return IndexDef_->GetFirstIndexField(item, istat);
            },
            [&](com::VARIANT* item, std::int32_t* istat) {
                return label ? win::E_FAIL : IndexDef_->GetNextIndexField(item, istat);
            },
            [&](const com::ComPtr<IIndexFld>& field) {
                if (field && fm::number(*field, &IIndexFld::get_OrderNum) == order)
                    label = fm::text(*field, &IIndexFld::get_Name);
            });
        if (!master || !label) {
            answer.box = error(QStringLiteral("Error getting Index Field."));
            rows_.clear();
            return answer;
        }
        rows_.push_back({*label, fm::text(*master, &IMasterIndexFld::get_DisplayText), order});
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
    for (const PromptRow& row : rows_) {
        auto field = handedOut<IMasterIndexFld>([&](com::VARIANT* item, std::int32_t* istat) {
            return MasterIndex_->GetIndexField(row.orderNumber, item, istat);
        });
        if (!field) {
            answer.box = error(QStringLiteral("Error getting Master Index Field."));
            return answer;
        }
        fields.push_back(std::move(field));
    }
    for (std::size_t at = 0; at < rows_.size(); ++at)
        (void)fm::write(*fields[at], &IMasterIndexFld::put_DisplayText, rows_[at].prompt);
    Ok_ = true;
    answer.closes = true;
    return answer;
}

} // namespace desk
