#pragma once
// The errors the common controls raise, with the toolkit's numbers, so that a caller
// that traps them (a duplicate key while filling a list) can tell them apart.
#include <stdexcept>
#include <string>

namespace ui {

class ControlError : public std::runtime_error {
public:
    ControlError(int number, const std::string& description)
        : std::runtime_error(description), number_(number)
    {
    }
    int number() const { return number_; }

private:
    int number_;
};

constexpr int kInvalidPropertyValue = 380;
constexpr int kElementNotFound = 35601;
constexpr int kKeyNotUnique = 35602;
constexpr int kInvalidKey = 35603;

[[noreturn]] void raiseControlError(int number);

} // namespace ui
