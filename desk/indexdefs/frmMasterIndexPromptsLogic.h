#pragma once
// The master index prompts dialog apart from its widgets: the master fields, each
// labelled with the matching field of the first assigned index definition, their prompts
// as edited, and OK, which writes them into the definition object. Tests drive it directly.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/MasterIndexDefCalls.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// The report index field's name, the prompt as edited and the master field's order number.
using PromptRow = MasterIndexPrompt;

class frmMasterIndexPromptsLogic {
public:
    void setMasterIndex(MasterIndexDefHandle definition) { MasterIndex_ = std::move(definition); }
    [[nodiscard]] const MasterIndexDefHandle& MasterIndex() const { return MasterIndex_; }
    void setIndexDef(IndexDefHandle definition) { IndexDef_ = std::move(definition); }
    // The logon the definition's reads and writes go over, which its failure boxes tell of.
    void setConnection(CallRoute route) { route_ = route; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    struct LoadAnswer {
        std::optional<ui::MessageBoxRequest> box;
        bool closes = false;
    };
    [[nodiscard]] LoadAnswer Load();
    [[nodiscard]] const QString& name() const { return name_; }
    [[nodiscard]] const std::vector<PromptRow>& rows() const { return rows_; }

    // The prompt dialog's accepted prompt for the row.
    void changed(std::size_t row, const QString& prompt);

    struct OkAnswer {
        std::optional<ui::MessageBoxRequest> box;
        // The row to select and focus, one whose prompt is blank.
        std::optional<std::size_t> row;
        bool closes = false;
    };
    [[nodiscard]] OkAnswer OK();
    // Cancel lets go of the definition; nothing is written.
    void Cancel() { MasterIndex_.reset(); }

private:
    MasterIndexDefHandle MasterIndex_;
    IndexDefHandle IndexDef_;
    CallRoute route_;
    QString name_;
    std::vector<PromptRow> rows_;
    bool Ok_ = false;
};

} // namespace desk
