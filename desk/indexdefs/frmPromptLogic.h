#pragma once
// The prompt dialog of one master field apart from its widgets. Tests drive it directly.
#include "desk/common/BoxWidth.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

class frmPromptLogic {
public:
    // The save carries a master field's text in 30 characters; the box takes no more.
    static constexpr int kLongestPrompt = static_cast<int>(widths::MasterPrompt.characters());

    void setIndexField(const QString& field) { IndexField_ = field; }
    void setDisplayPrompt(const QString& prompt) { DisplayPrompt_ = prompt; }
    [[nodiscard]] const QString& IndexField() const { return IndexField_; }
    [[nodiscard]] const QString& DisplayPrompt() const { return DisplayPrompt_; }
    [[nodiscard]] bool Ok() const { return Ok_; }

    // The box when no field is named; the dialog then closes.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> Load() const;
    // The box refusing a blank prompt; nothing when accepted.
    [[nodiscard]] std::optional<ui::MessageBoxRequest> OK(const QString& typed);

private:
    QString IndexField_;
    QString DisplayPrompt_;
    bool Ok_ = false;
};

} // namespace desk
