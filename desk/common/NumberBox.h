#pragma once
// A box that takes a whole number, as a dialog loads and reads it. It shows the number it was
// loaded with and reads what the user typed with the one reader of typed numbers
// (TypedNumber.h), which refuses what it cannot read whole; a box left as it was shown gives
// back the number loaded, as loaded, whatever the dialog's range (a stored -1 or 40000 that
// nobody touched is no reason to keep a dialog from closing). A dialog reads its numbers only
// through this type, so a box added later cannot read one up to its first odd character.
#include <QString>

#include <cstdint>
#include <optional>

namespace desk {

// What a box gave: the number, or the box's refusal in words that say why.
struct BoxNumber {
    std::optional<std::int32_t> value;
    QString refusal;
    // The user changed the box: the number is the one typed, not the one loaded.
    bool touched = false;
};

class NumberBox {
public:
    // The range a typed number must lie in, and the words that ask for it.
    struct Range {
        std::int32_t least = 0;
        std::int32_t most = 0;
        QString asked; // "Please enter a number from 0 to 32767."
        // The number an empty box stands for, where a dialog empties boxes to mean it (Report
        // Date/Time's Delete); elsewhere an empty box is refused.
        std::optional<std::int32_t> empty = std::nullopt;
    };

    NumberBox() = default;
    explicit NumberBox(std::int32_t loaded) : loaded_(loaded), shown_(QString::number(loaded)) {}

    [[nodiscard]] const QString& shown() const { return shown_; }
    [[nodiscard]] std::optional<std::int32_t> loaded() const { return loaded_; }
    // The box's number from `typed`: the number loaded when the text is as shown; else the
    // typed number, read whole and within the range, or the refusal.
    [[nodiscard]] BoxNumber read(const QString& typed, const Range& range) const;

private:
    std::optional<std::int32_t> loaded_;
    QString shown_;
};

// "Please enter a number from 0 to 32767."
[[nodiscard]] QString numberFromTo(std::int32_t least, std::int32_t most);

} // namespace desk
