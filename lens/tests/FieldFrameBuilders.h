/*
 * Builds the fake COM objects that stand in for what a server would hand to the frame code. Each
 * function creates one object, stores its arguments in the object's texts and longs under the
 * property ids, and returns it in a ComPtr. Children are built first and passed to their parent's
 * builder, which appends them to its numbered lists in the order given. Values are stored
 * unchecked, so a test can pass hostile numbers as easily as ordinary ones. Index fields and tests
 * count lines and columns from 1, export fields and tests from 0.
 */
#pragma once
// Profile and template field objects for the frame, definition-mode and export tests,
// filled in one call each.
#include "lens/tests/FakeQvLink.h"

namespace lens::test {

// Level "D" makes a detail field and "P" a page field. Column 3 with length 2 covers the page's
// columns 3 and 4.
inline com::ComPtr<fake::FakeProfileIndexFld> indexField(std::u16string name, int line, int column,
                                                         int length, int type, std::u16string level)
{
    auto f = com::makeObject<fake::FakeProfileIndexFld>();
    f->texts[indexfld::Name] = std::move(name);
    f->longs[indexfld::Line] = line;
    f->longs[indexfld::Column] = column;
    f->longs[indexfld::Length] = length;
    // Numbered as in IndexFieldValid, so 1 is numeric.
    f->longs[indexfld::Type] = type;
    f->texts[indexfld::Level] = std::move(level);
    return f;
}

// The type is numbered as in IndexTestResult, not as for index fields. With trueTest "F" the
// result is turned round, and the frame is hatched where the test holds.
inline com::ComPtr<fake::FakeTestFld> testField(std::u16string name, int line, int column,
                                                int length, int testType, std::u16string frequency,
                                                std::u16string trueTest = u"T",
                                                std::u16string literal = u"")
{
    auto f = com::makeObject<fake::FakeTestFld>();
    f->texts[testfld::Name] = std::move(name);
    f->longs[testfld::Line] = line;
    f->longs[testfld::Column] = column;
    f->longs[testfld::Length] = length;
    f->longs[testfld::TestType] = testType;
    f->texts[testfld::Frequency] = std::move(frequency);
    f->texts[testfld::TrueTest] = std::move(trueTest);
    f->texts[testfld::Literal] = std::move(literal);
    return f;
}

inline com::ComPtr<fake::FakeProfileIndexDef>
indexDefinition(std::u16string name, std::vector<com::ComPtr<fake::FakeProfileIndexFld>> fields,
                std::vector<com::ComPtr<fake::FakeTestFld>> tests = {})
{
    auto d = com::makeObject<fake::FakeProfileIndexDef>();
    d->texts[indexdef::Name] = std::move(name);
    // List 0 holds the fields and list 1 the tests; swapping them would hand each kind to the
    // reader of the other.
    for (auto& f : fields)
        d->lists[0].push_back(com::ComPtr<com::IDispatch>(f.get()));
    for (auto& t : tests)
        d->lists[1].push_back(com::ComPtr<com::IDispatch>(t.get()));
    return d;
}

// The profile keeps these in its list 0, ahead of the index definitions in list 1.
inline com::ComPtr<fake::FakeReportId> reportId(std::u16string name, int row, int column,
                                                int length)
{
    auto id = com::makeObject<fake::FakeReportId>();
    id->texts[reportid::IDName] = std::move(name);
    id->longs[reportid::Row] = row;
    id->longs[reportid::Column] = column;
    id->longs[reportid::Length] = length;
    return id;
}

// An export test as QvLink keeps it: 0-based line and column, level "0" page or "1" detail.
inline com::ComPtr<fake::FakeExportTestField>
exportTest(std::u16string name, int line0, int column0, int width, int type,
           std::u16string level = u"1", std::u16string value = u"", std::u16string forTrue = u"1")
{
    // A column0 of 5 with width 2 covers the page's columns 6 and 7.
    auto t = com::makeObject<fake::FakeExportTestField>();
    t->texts[exporttest::FieldName] = std::move(name);
    t->longs[exporttest::Line] = line0;
    t->longs[exporttest::Column] = column0;
    t->longs[exporttest::Width] = width;
    t->longs[exporttest::TestType] = type;
    t->texts[exporttest::FieldLevel] = std::move(level);
    t->texts[exporttest::TestValue] = std::move(value);
    // The flag is "1" here, where index tests use "T".
    t->texts[exporttest::TestForTrue] = std::move(forTrue);
    return t;
}

// An export field with its type test "(none)" of `columnType` and further tests.
inline com::ComPtr<fake::FakeExportField>
exportField(std::u16string name, int number, int line0, int column0, int width, int columnType,
            std::u16string level = u"1",
            std::vector<com::ComPtr<fake::FakeExportTestField>> tests = {})
{
    auto f = com::makeObject<fake::FakeExportField>();
    f->texts[exportfield::ColumnName] = std::move(name);
    f->longs[exportfield::FieldNumber] = number;
    f->longs[exportfield::Line] = line0;
    f->longs[exportfield::Column] = column0;
    f->longs[exportfield::Width] = width;
    // Copied, not moved, because the type test below needs the level again.
    f->texts[exportfield::FieldLevel] = level;
    f->texts[exportfield::FlagRepeatData] = u"0";
    // The type test goes in first and shares the field's place. The frame reports it as TypeTest
    // and leaves it out of Tests, so a field built with one further test shows one there.
    f->lists[0].push_back(com::ComPtr<com::IDispatch>(
        exportTest(u"(none)", line0, column0, width, columnType, level).get()));
    for (auto& t : tests)
        f->lists[0].push_back(com::ComPtr<com::IDispatch>(t.get()));
    return f;
}

// Header rows are no argument: a test that needs them sets headerRows on the returned object
// before building the layout.
inline com::ComPtr<fake::FakeTemplate>
exportTemplate(std::vector<com::ComPtr<fake::FakeExportField>> fields,
               std::u16string separator = u",", std::u16string flagQuote = u"0")
{
    auto t = com::makeObject<fake::FakeTemplate>();
    t->texts[exporttemplate::Description] = u"TEMPLATE";
    t->texts[exporttemplate::SepChar] = std::move(separator);
    t->texts[exporttemplate::QuoteChar] = u"\"";
    t->texts[exporttemplate::FlagQuote] = std::move(flagQuote);
    t->texts[exporttemplate::FlagCollapseData] = u"0";
    // Fields keep the order given, whatever their FieldNumber says.
    for (auto& f : fields)
        t->lists[0].push_back(com::ComPtr<com::IDispatch>(f.get()));
    return t;
}

} // namespace lens::test
