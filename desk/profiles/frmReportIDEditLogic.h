#pragma once
// The identifier editor: one identification field's name, row, column and length, checked
// and written into the editor's own record. The profile is never touched; a list, when
// given, is what the name must be unique among.
#include "desk/common/BoxWidth.h"
#include "desk/common/NumberBox.h"
#include "desk/profiles/ReportIDList.h"
#include "platform/ui/MessageBox.h"

#include <cstdint>
#include <optional>

namespace desk {

class frmReportIDEditLogic {
public:
    enum class Box { Name, Row, Column, Length };
    struct Refusal {
        ui::MessageBoxRequest box;
        Box focus = Box::Name;
    };
    static constexpr std::int32_t MaxLength = 50;
    static constexpr BoxWidth kNameWidth = boxWidth(widths::ReportIdName);
    // Two digits: the length of a field is at most 50.
    static constexpr BoxWidth kLengthWidth = boxWidth(widths::ReportIdLength, 2);

    void setReportIDList(const ReportIDList* list) { list_ = list; }
    // The dialog edits its own copy; the caller's record stays as it is.
    void setReportID(const clsReportID& record) { record_ = record; }
    void setRow(std::int16_t row) { presets_[0] = row; }
    void setColumn(std::int16_t column) { presets_[1] = column; }
    void setLength(std::int16_t length) { presets_[2] = length; }

    void Load();
    [[nodiscard]] const QString& Caption() const { return caption_; }
    [[nodiscard]] const QString& NameText() const { return texts_[0]; }
    [[nodiscard]] const QString& RowText() const { return texts_[1]; }
    [[nodiscard]] const QString& ColumnText() const { return texts_[2]; }
    [[nodiscard]] const QString& LengthText() const { return texts_[3]; }

    // The first failed check, or the entries written into the record.
    [[nodiscard]] std::optional<Refusal> OK(const QString& name, const QString& row,
                                            const QString& column, const QString& length);
    [[nodiscard]] const clsReportID& ReportID() const { return record_ ? *record_ : empty_; }
    [[nodiscard]] bool Ok() const { return ok_; }

private:
    const ReportIDList* list_ = nullptr;
    std::optional<clsReportID> record_;
    clsReportID empty_;
    std::int16_t presets_[3]{};
    QString caption_;
    QString texts_[4];
    // Row, column and length as an edited record holds them; none loaded for a new one.
    NumberBox numbers_[3];
    bool ok_ = false;
};

} // namespace desk
