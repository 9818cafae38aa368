#pragma once
// One key field of a master index. Its name is also the prompt shown for it.
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// Copies are written out because they trim: a copy or an assignment stores the other's
// name without its trailing white space. There are no moves, for the same reason.
class CMasterIndexField {
public:
    CMasterIndexField() = default;
    // The name is trimmed.
    CMasterIndexField(std::string_view name, std::int32_t type, std::int32_t length,
                      std::int32_t orderNumber);
    CMasterIndexField(const CMasterIndexField& other);
    CMasterIndexField& operator=(const CMasterIndexField& other);
    virtual ~CMasterIndexField() = default;

    // The display text is the name.
    virtual void DisplayText(std::string_view text) { name_ = text; }
    virtual std::string DisplayText() const { return name_; }

    std::string Name() const { return name_; }
    void Name(std::string_view v) { name_ = v; }
    std::int32_t Type() const { return type_; }
    void Type(std::int32_t v) { type_ = v; }
    std::int32_t Length() const { return length_; }
    void Length(std::int32_t v) { length_ = v; }
    std::int32_t OrderNumber() const { return orderNumber_; }
    void OrderNumber(std::int32_t v) { orderNumber_ = v; }

    bool operator==(const CMasterIndexField& other) const
    {
        return name_ == other.name_ && orderNumber_ == other.orderNumber_;
    }
    bool operator<(const CMasterIndexField& other) const
    {
        return orderNumber_ < other.orderNumber_;
    }

private:
    std::string name_;
    std::int32_t type_ = 0;
    std::int32_t length_ = 0;
    std::int32_t orderNumber_ = 0;
};

} // namespace qvlink
