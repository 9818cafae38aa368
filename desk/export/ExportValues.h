#pragma once
// What the export windows show of a template, a field and a test field, read whole: every
// value as the server gave it, with the first read that failed. A window whose read failed
// shows none of the values and reports that failure once (unreadBox): a value the server did
// not give is never shown as empty or 0, nor stored back as if it had been read.
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "desk/server/ServerResult.h"
#include "platform/ui/MessageBox.h"

#include <QString>

#include <cstdint>

namespace desk {

// A template's settings and its count of fields.
struct ExportTemplateValues {
    QString name; // the Description, which names it
    QString directory;
    QString file;
    QString collapse;
    QString separator;
    QString quote;
    QString quoteChar;
    std::int32_t headings = 0;
    std::int32_t fieldCount = 0;
};

struct ExportFieldValues {
    std::int32_t number = 0;
    QString name;
    QString columnType;
    QString level;
    QString repeat;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
};

struct ExportTestFieldValues {
    std::int32_t number = 0;
    QString name;
    QString trueTest;
    QString value;
    QString level;
    std::int32_t type = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
};

// The values, answered only when every one of them was read.
[[nodiscard]] ServerValue<ExportTemplateValues>
readExportTemplateValues(const ExportTemplateHandle& exportTemplate);
[[nodiscard]] ServerValue<ExportFieldValues> readExportFieldValues(const ExportFieldHandle& field);
[[nodiscard]] ServerValue<ExportTestFieldValues>
readExportTestFieldValues(const ExportTestFieldHandle& field);

// The box of reads that failed: `first` says what could not be read; the failure presenter
// adds the rest, the lost connection reported as lost.
[[nodiscard]] ui::MessageBoxRequest unreadBox(const QString& first, const ServerResult& result,
                                              CallRoute route);
// The same for a walk of objects that broke off, which leaves no result: the connection's
// state says why.
[[nodiscard]] ui::MessageBoxRequest unreadBox(const QString& first, CallRoute route);
// The same for reads that left the failure of the first that failed: its words follow, or
// the lost connection when that was the cause.
[[nodiscard]] ui::MessageBoxRequest
unreadBox(const QString& first, const std::optional<ServerFailure>& failure, CallRoute route);

// The field or test field a fetch or make handed out; none beside its failure, or when the
// answer had no such object. The call's result stays with the caller's box.
template <class H> [[nodiscard]] H handedOut(ServerValue<H>& made)
{
    return made.answered() ? made.take() : H();
}

// The box of a field or test field that could not be fetched, made or numbered: `first` in
// the window's words, then the failure as every window reports it.
[[nodiscard]] ui::MessageBoxRequest objectErrorBox(const QString& first, const ServerResult& result,
                                                   CallRoute route);

} // namespace desk
