/*
 * Shows a script's message and input boxes through the forms toolkit, converting between Text and
 * QString on the way. The boxes show the text they are given in full; shortening is a separate
 * step, done by shownText.
 */
#include "platform/script/ScriptUi.h"

#include "platform/ui/AppTitle.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"

#include <QInputDialog>

namespace script {

namespace {

QString qt(const Text& text)
{
    return QString::fromStdU16String(text);
}

class ToolkitScriptUi final : public ScriptUi {
public:
    std::int32_t msgBox(const Text& prompt, std::int32_t style, const Text& title) override
    {
        return ui::MsgBox(qt(prompt), style, qt(title));
    }

    std::optional<Text> inputBox(const Text& prompt, const Text& title,
                                 const Text& initial) override
    {
        QInputDialog dialog;
        dialog.setObjectName(QStringLiteral("InputBox"));
        // An empty title is replaced here, while msgBox passes it on unchanged.
        dialog.setWindowTitle(title.empty() ? ui::appTitle() : qt(title));
        dialog.setLabelText(qt(prompt));
        dialog.setTextValue(qt(initial));
        // Cancelling gives nullopt, which stays distinct from accepting an empty text.
        if (ui::runModal(dialog) != QDialog::Accepted) return std::nullopt;
        return dialog.textValue().toStdU16String();
    }
};

} // namespace

Text shownText(std::u16string_view text)
{
    if (text.size() <= kShownTextLength) return Text(text);
    // Lengths count UTF-16 units: 1025 units become 1024 plus the dots, or 1023 plus the dots when
    // the last unit kept would be the first half of a pair.
    std::size_t cut = kShownTextLength;
    // A character of two code units is not split.
    if (text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF) --cut;
    return Text(text.substr(0, cut)) + u"...";
}

std::shared_ptr<ScriptUi> toolkitScriptUi()
{
    return std::make_shared<ToolkitScriptUi>();
}

} // namespace script
