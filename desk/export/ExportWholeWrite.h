/*
 * Gives WholeWrite typed entry points for templates, fields and test fields, so that a member of
 * one cannot be paired with another. The overloads all pass through writeOne, which hands the base
 * a reader, a writer and the new value. The caller makes its writes in order, then asks finish()
 * for the outcome and putBack() whether a failed run was undone.
 */
#pragma once
// The writes of an editor's OK into its template, field and test field, whole or not at all,
// by the export objects' own reads and writes.
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/WholeWrite.h"

#include <QString>

#include <cstdint>
#include <type_traits>

namespace desk {

class ExportWholeWrite : public WholeWrite {
public:
    void text(const ExportTemplateHandle& object, ExportTemplateText which, const QString& value)
    {
        writeOne(object, which, value);
    }
    void number(const ExportTemplateHandle& object, ExportTemplateNumber which, std::int32_t value)
    {
        writeOne(object, which, value);
    }
    void text(const ExportFieldHandle& object, ExportFieldText which, const QString& value)
    {
        writeOne(object, which, value);
    }
    void number(const ExportFieldHandle& object, ExportFieldNumber which, std::int32_t value)
    {
        writeOne(object, which, value);
    }
    void text(const ExportTestFieldHandle& object, ExportTestFieldText which, const QString& value)
    {
        writeOne(object, which, value);
    }
    void number(const ExportTestFieldHandle& object, ExportTestFieldNumber which,
                std::int32_t value)
    {
        writeOne(object, which, value);
    }

private:
    template <class Handle, class Which, class T>
    void writeOne(const Handle& object, Which which, const T& value)
    {
        // The writer copies object and which, so it can still run later to put an old value back.
        // The reader refers to this call's own arguments and must not outlive it.
        write(
            [&] {
                if constexpr (std::is_same_v<T, QString>)
                    return readText(object, which);
                else
                    return readNumber(object, which);
            },
            [object, which](const T& given) { return writeValue(object, which, given); }, value);
    }
};

} // namespace desk
