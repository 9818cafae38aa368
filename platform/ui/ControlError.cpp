/*
 * Turns an error number into a thrown ControlError with a fixed description.
 */
#include "platform/ui/ControlError.h"

namespace ui {

void raiseControlError(int number)
{
    switch (number) {
    case kInvalidPropertyValue: throw ControlError(number, "Invalid property value");
    case kElementNotFound: throw ControlError(number, "Element not found");
    case kKeyNotUnique: throw ControlError(number, "Key is not unique in collection");
    case kInvalidKey: throw ControlError(number, "Invalid key");
    // An unlisted number is kept, so number() still returns it beside the general text.
    default: throw ControlError(number, "Control error");
    }
}

} // namespace ui
