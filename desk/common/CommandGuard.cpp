#include "desk/common/CommandGuard.h"

#include "platform/ui/MessageBox.h"

#include <QString>

#include <exception>
#include <optional>

namespace desk {

void runCommand(QWidget* owner, const std::function<void()>& command) noexcept
{
    std::optional<QString> error;
    try {
        command();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QString();
    }
    if (!error) return;
    if (error->isEmpty()) error = QStringLiteral("An unexpected error ended the command.");
    // The box is shown outside the handler, and nothing it raises leaves either.
    ignoringErrors([&] { ui::MsgBox(*error, ui::vbOKOnly | ui::vbCritical, QString(), owner); });
}

} // namespace desk
