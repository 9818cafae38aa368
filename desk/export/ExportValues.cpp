/*
 * Reads a template, a field or a test field value by value from its handle into a plain struct,
 * and builds the message boxes for reads that fail. Each reader passes its reads through one
 * ValueReads, which fills the struct and collects failures, and ends with answer, which joins the
 * two. The box functions differ only in what they know of the failure: a call's result, a kept
 * failure, or nothing but the route.
 */
#include "desk/export/ExportValues.h"

#include <utility>

namespace desk {

namespace {

// The reads of one object: each answered value put in its place, the first failure kept.
class ValueReads {
public:
    // A failed read leaves its place at the struct's default, such as 0 or an empty text, and does
    // not stop the reads after it. The default must therefore not be taken for a server value, and
    // callers have to check the answer first.
    template <class T> void into(T& place, ServerValue<T> read)
    {
        if (read.answered())
            place = read.take();
        else
            failures_.add(std::move(read));
    }
    // Call it once, after the last read: it takes the collected failure out of this object. A
    // single failed read among many is enough to make the whole answer a failure.
    template <class Values> [[nodiscard]] ServerValue<Values> answer(Values values)
    {
        return {failures_.take(), std::move(values)};
    }

private:
    FirstFailure failures_;
};

} // namespace

// The order of the reads matters when several fail, because the first failure is the one reported:
// if directory and quote both fail, the caller hears of directory.
ServerValue<ExportTemplateValues> readExportTemplateValues(const ExportTemplateHandle& t)
{
    using Text = ExportTemplateText;
    using Number = ExportTemplateNumber;
    ValueReads reads;
    ExportTemplateValues v;
    reads.into(v.name, readText(t, Text::Name));
    reads.into(v.directory, readText(t, Text::TargetDirectory));
    reads.into(v.file, readText(t, Text::TargetFile));
    reads.into(v.collapse, readText(t, Text::CollapseData));
    reads.into(v.separator, readText(t, Text::Separator));
    reads.into(v.quote, readText(t, Text::Quote));
    reads.into(v.quoteChar, readText(t, Text::QuoteCharacter));
    reads.into(v.headings, readNumber(t, Number::Headings));
    reads.into(v.fieldCount, readNumber(t, Number::FieldCount));
    return reads.answer(std::move(v));
}

// Line and column are kept 0-based as read; adding 1 is left to the code that shows them.
ServerValue<ExportFieldValues> readExportFieldValues(const ExportFieldHandle& f)
{
    using Text = ExportFieldText;
    using Number = ExportFieldNumber;
    ValueReads reads;
    ExportFieldValues v;
    reads.into(v.number, readNumber(f, Number::Number));
    reads.into(v.name, readText(f, Text::Name));
    reads.into(v.columnType, readText(f, Text::ColumnType));
    reads.into(v.level, readText(f, Text::Level));
    reads.into(v.repeat, readText(f, Text::RepeatData));
    reads.into(v.line, readNumber(f, Number::Line));
    reads.into(v.column, readNumber(f, Number::Column));
    reads.into(v.width, readNumber(f, Number::Width));
    return reads.answer(std::move(v));
}

// The type is a number here, while an export field's column type is a text; both are taken over
// unchecked, so a type outside the list gets this far.
ServerValue<ExportTestFieldValues> readExportTestFieldValues(const ExportTestFieldHandle& f)
{
    using Text = ExportTestFieldText;
    using Number = ExportTestFieldNumber;
    ValueReads reads;
    ExportTestFieldValues v;
    reads.into(v.number, readNumber(f, Number::Number));
    reads.into(v.name, readText(f, Text::Name));
    reads.into(v.trueTest, readText(f, Text::TestForTrue));
    reads.into(v.value, readText(f, Text::Value));
    reads.into(v.level, readText(f, Text::Level));
    reads.into(v.type, readNumber(f, Number::TestType));
    reads.into(v.line, readNumber(f, Number::Line));
    reads.into(v.column, readNumber(f, Number::Column));
    reads.into(v.width, readNumber(f, Number::Width));
    return reads.answer(std::move(v));
}

ui::MessageBoxRequest unreadBox(const QString& first, const ServerResult& result, CallRoute route)
{
    return failureBox(first, result, route, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error"));
}

ui::MessageBoxRequest unreadBox(const QString& first, CallRoute route)
{
    return failureBox(first, route, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error"));
}

// Takes the failure as an optional, so it goes through failureOf to make a failure description
// first and turns that into the box.
ui::MessageBoxRequest unreadBox(const QString& first, const std::optional<ServerFailure>& failure,
                                CallRoute route)
{
    return failureRequest(
        failureOf(first, failure, route, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Error")));
}

ui::MessageBoxRequest objectErrorBox(const QString& first, const ServerResult& result,
                                     CallRoute route)
{
    return failureBox(first, result, route, ui::vbCritical, QStringLiteral("Error"));
}

} // namespace desk
