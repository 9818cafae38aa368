/*
 * Asks the user a question and returns the number of the chosen answer. MsgBox fills in the title,
 * lifts a busy pointer and passes the request to the current MessageBoxService. The Qt service
 * decodes the style with the same messageBox functions that callers and other services can use,
 * adds one button per answer and maps the clicked button back to its number. If showing throws,
 * MsgBox falls back on the answers those functions give for the style.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/AppTitle.h"
#include "platform/ui/MousePointer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace ui {

namespace {

// A style is the sum of one value from each group, and each mask cuts out its own. For 292 (4 + 32
// + 256, or 0x124) they give 4 for vbYesNo, 32 for vbQuestion and 256 for the second button as
// default, which is vbNo.
constexpr std::int32_t kButtonsMask = 0x0F;
constexpr std::int32_t kIconMask = 0xF0;
constexpr std::int32_t kDefaultMask = 0xF00;

QString buttonText(std::int32_t answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("&Abort");
    case vbRetry: return QStringLiteral("&Retry");
    case vbIgnore: return QStringLiteral("&Ignore");
    case vbYes: return QStringLiteral("&Yes");
    case vbNo: return QStringLiteral("&No");
    default: return QString();
    }
}

// Room a title bar takes beside its text: the window's icon and its close button, with margins.
constexpr int kTitleBarAllowance = 120;

// A box sized to its text alone gets a title bar that cuts a longer title ("New or Chan...
// rt Template"); it is made wide enough for the whole title, as far as its screen allows.
void fitTitle(QMessageBox& box, const QString& title)
{
    // The width is forced by an empty row of height 0 under the others, spanning all columns. A
    // title 400 pixels wide asks for 520; on a screen with 480 available it gets 480.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    int width = QFontMetrics(QApplication::font()).horizontalAdvance(title) + kTitleBarAllowance;
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width());
    // The layout owns the spacer.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The role lets Qt place the button as the platform's style wants; the answer is found by the
// button itself, not by its role.
QMessageBox::ButtonRole buttonRole(std::int32_t answer)
{
    switch (answer) {
    case vbOK:
    case vbYes:
    case vbRetry: return QMessageBox::AcceptRole;
    case vbNo: return QMessageBox::NoRole;
    case vbCancel:
    case vbAbort: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon icon(std::int32_t style)
{
    switch (style & kIconMask) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

class QtMessageBoxService final : public MessageBoxService {
public:
    std::int32_t show(const MessageBoxRequest& request) override
    {
        // Without an owner the box belongs to the active window; if there is none either, it has
        // no parent.
        QWidget* owner = request.owner ? request.owner : QApplication::activeWindow();
        QMessageBox box(icon(request.style), request.title, QString(), QMessageBox::NoButton,
                        owner);
        // Texts may carry what a server sent; they are never read as markup.
        box.setTextFormat(Qt::PlainText);
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        box.setText(text);
        const std::vector<std::int32_t> answers = messageBoxAnswers(request.style);
        // Pairs each button with its answer, for choosing the default and escape buttons and for
        // reading the result after exec.
        std::vector<std::pair<QPushButton*, std::int32_t>> buttons;
        for (const std::int32_t answer : answers)
            buttons.emplace_back(box.addButton(buttonText(answer), buttonRole(answer)), answer);
        const auto buttonFor = [&](std::int32_t answer) -> QPushButton* {
            for (const auto& [button, value] : buttons)
                if (value == answer) return button;
            return nullptr;
        };
        box.setDefaultButton(buttonFor(messageBoxDefaultAnswer(request.style)));
        // 0 stands for no escape answer, and no button has that number.
        if (const std::int32_t escape = messageBoxEscapeAnswer(request.style); escape != 0)
            box.setEscapeButton(buttonFor(escape));
        fitTitle(box, request.title);
        box.exec();
        for (const auto& [button, value] : buttons)
            if (box.clickedButton() == button) return value;
        // Reached when the clicked button is none of those added above, or there is none: the
        // escape answer counts, or the default one if the style has no escape.
        const std::int32_t escape = messageBoxEscapeAnswer(request.style);
        return escape != 0 ? escape : messageBoxDefaultAnswer(request.style);
    }
};

} // namespace

template <> ServiceSlot<MessageBoxService>& Service<MessageBoxService>::slot()
{
    static ServiceSlot<MessageBoxService> instance([]() -> std::shared_ptr<MessageBoxService> {
        return std::make_shared<QtMessageBoxService>();
    });
    return instance;
}

// The list is never empty, since an unknown button number counts as OK alone;
// messageBoxDefaultAnswer relies on that when it calls front().
std::vector<std::int32_t> messageBoxAnswers(std::int32_t style)
{
    switch (style & kButtonsMask) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

std::int32_t messageBoxDefaultAnswer(std::int32_t style)
{
    const std::vector<std::int32_t> answers = messageBoxAnswers(style);
    // Shifting by 8 turns 0, 256 and 512 into the indexes 0, 1 and 2. vbYesNoCancel +
    // vbDefaultButton3 gives index 2, vbCancel; vbYesNo with the same flag has only two answers
    // and falls back to vbYes.
    const std::size_t index = static_cast<std::size_t>((style & kDefaultMask) >> 8);
    return index < answers.size() ? answers[index] : answers.front();
}

std::int32_t messageBoxEscapeAnswer(std::int32_t style)
{
    const std::vector<std::int32_t> answers = messageBoxAnswers(style);
    // Cancel wins wherever it is offered; a lone OK also serves as the way out.
    if (std::find(answers.begin(), answers.end(), vbCancel) != answers.end()) return vbCancel;
    return answers.size() == 1 ? answers.front() : 0;
}

std::int32_t MsgBox(const QString& text, std::int32_t style, const QString& title, QWidget* owner)
{
    MessageBoxRequest request{text, style, title.isEmpty() ? appTitle() : title, owner};
    // Stands outside the try block, so the earlier pointer returns only after the answer is known,
    // on the failing path too.
    const NormalPointer pointer;
    try {
        return MessageBoxService::current()->show(request);
    } catch (...) {
        // A box that cannot be shown answers as if dismissed; no exception leaves it.
        const std::int32_t escape = messageBoxEscapeAnswer(style);
        return escape != 0 ? escape : messageBoxDefaultAnswer(style);
    }
}

} // namespace ui
