#pragma once
// Message boxes with the toolkit's style and answer numbers. Every box goes through the
// one MessageBoxService, so tests answer boxes from a script and see what was asked.
#include "platform/ui/Service.h"

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace ui {

// Buttons.
constexpr std::int32_t vbOKOnly = 0;
constexpr std::int32_t vbOKCancel = 1;
constexpr std::int32_t vbAbortRetryIgnore = 2;
constexpr std::int32_t vbYesNoCancel = 3;
constexpr std::int32_t vbYesNo = 4;
constexpr std::int32_t vbRetryCancel = 5;
// Icons.
constexpr std::int32_t vbCritical = 16;
constexpr std::int32_t vbQuestion = 32;
constexpr std::int32_t vbExclamation = 48;
constexpr std::int32_t vbInformation = 64;
// Default button.
constexpr std::int32_t vbDefaultButton1 = 0;
constexpr std::int32_t vbDefaultButton2 = 256;
constexpr std::int32_t vbDefaultButton3 = 512;
// Answers.
constexpr std::int32_t vbOK = 1;
constexpr std::int32_t vbCancel = 2;
constexpr std::int32_t vbAbort = 3;
constexpr std::int32_t vbRetry = 4;
constexpr std::int32_t vbIgnore = 5;
constexpr std::int32_t vbYes = 6;
constexpr std::int32_t vbNo = 7;

struct MessageBoxRequest {
    QString text;
    std::int32_t style = vbOKOnly;
    QString title; // never empty: the program's title when the caller named none
    QWidget* owner = nullptr;
};

// The answers of the style's buttons, left to right.
std::vector<std::int32_t> messageBoxAnswers(std::int32_t style);
// The answer of the default button (the first when the style names a missing one).
std::int32_t messageBoxDefaultAnswer(std::int32_t style);
// The answer that Esc or closing the box gives, 0 when the box cannot be dismissed so
// (Yes/No and Abort/Retry/Ignore have no way out but a button).
std::int32_t messageBoxEscapeAnswer(std::int32_t style);

class MessageBoxService : public Service<MessageBoxService> {
public:
    // Shows the box and returns the answer.
    virtual std::int32_t show(const MessageBoxRequest& request) = 0;
};
template <> ServiceSlot<MessageBoxService>& Service<MessageBoxService>::slot();

// The toolkit's MsgBox. An empty title shows the program's title (appTitle()).
std::int32_t MsgBox(const QString& text, std::int32_t style = vbOKOnly,
                    const QString& title = QString(), QWidget* owner = nullptr);

} // namespace ui
