#pragma once
// An export template kept in memory as QvLink's keeps it: fields numbered by their place,
// each with its default test field numbered 5, test fields numbered one below the count
// kept, deletes by the first equal name, and puts of a field's line, column and width that
// reach its default test field. The objects handed out refer to the template's own
// entries, as QvLink's do. A test reads and changes the entries directly, makes puts fail
// (`refusePuts`), reads and walks fail at a chosen point (any one value's read with the kind
// of failure it chooses: `readFault`), and answers Update with a status.
#include "desk/common/tests/FakeValues.h"

#include "platform/com/Object.h"
#include "qvlink/automation/ErrorCode.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace desk::test {

using com::BSTR;
using com::HRESULT;
using com::VARIANT;

// A read made to fail, as a test sets it on an entry: the value whose read fails (the
// address of its member in the entry; `fields` or `tests` for the count), and the kind of
// failure the read raises (Refused: the server said no; NotAnswered: the connection dropped
// under it).
struct FakeReadFault {
    const void* value = nullptr;
    qvlink::ErrorCode code = qvlink::ErrorCode::Refused;
};

// Puts counted across the entries that share it: the one at `refuseAt` (from 0) fails as
// `code` says, as an editor's OK meets a value the library refuses part way through.
struct FakePutFault {
    int refuseAt = -1;
    int seen = 0;
    qvlink::ErrorCode code = qvlink::ErrorCode::Refused;
    // Every put after that one fails alike, so that nothing written before it can be put back.
    bool andLater = false;
};

struct FakeTestFieldEntry {
    std::int32_t number = 0;
    QString name;
    QString trueTest = QStringLiteral("0");
    QString value;
    QString level = QStringLiteral("0");
    std::int32_t type = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
    bool refusePuts = false;
    FakeReadFault readFault{};
    std::shared_ptr<FakePutFault> putFault{};
};

struct FakeFieldEntry {
    std::int32_t number = 0;
    QString name;
    QString type;
    QString level;
    QString repeat;
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::int32_t width = 0;
    std::int32_t targetColumn = 0;
    std::int32_t testFieldCount = 0; // as put; the count read is the entries kept
    std::vector<std::shared_ptr<FakeTestFieldEntry>> tests;
    bool refusePuts = false;
    int testWalkFailsAt = -1; // the test field walk's call for this place fails
    // How it fails: with the library's words of that kind, or (none) as a bare failure.
    std::optional<qvlink::ErrorCode> testWalkFault{};
    FakeReadFault readFault{};
    bool testLookupFails = false; // GetExportTestField fails
    std::shared_ptr<FakePutFault> putFault{};
    // GetExportTestField, and CreateExportTestField, fail with the library's words of a kind.
    std::optional<qvlink::ErrorCode> testLookupFault{};
    std::optional<qvlink::ErrorCode> testCreateFault{};

    // A new field as CreateExportField makes it, with its default test field.
    static std::shared_ptr<FakeFieldEntry> made(std::int32_t number);
    [[nodiscard]] std::shared_ptr<FakeTestFieldEntry> test(std::int32_t number) const;
};

struct FakeTemplateEntry {
    QString profile, description, method, startApp, application, quote, quoteChar, separator;
    QString directory, file, passFile, collapse, owner;
    std::int32_t headings = 0;
    std::int16_t headerRows = 0;
    std::int16_t footerRows = 0;
    std::vector<std::shared_ptr<FakeFieldEntry>> fields;
    std::int32_t updateStatus = 0;
    bool updateThrows = false; // Update fails with an error that leaves the call
    int updates = 0;
    bool refusePuts = false;
    bool newFieldsLackDefaultTest = false;             // a CreateExportField gone wrong
    bool separatorUnreadable = false;                  // reading the separator fails
    int fieldWalkFailsAt = -1;                         // the field walk's call for this place fails
    std::optional<qvlink::ErrorCode> fieldWalkFault{}; // as testWalkFault
    FakeReadFault readFault{};
    std::shared_ptr<FakePutFault> putFault{};
    // GetExportField, and CreateExportField, fail with the library's words of a kind.
    std::optional<qvlink::ErrorCode> fieldLookupFault{};
    std::optional<qvlink::ErrorCode> fieldCreateFault{};

    [[nodiscard]] std::shared_ptr<FakeFieldEntry> field(std::int32_t number) const;
};

class FakeExportTestField : public com::Object<FakeExportTestField, qvlink::IExportTestField> {
public:
    explicit FakeExportTestField(std::shared_ptr<FakeTestFieldEntry> e) : e_(std::move(e)) {}

    HRESULT get_FieldNum(std::int32_t* v) override;
    HRESULT put_FieldNum(std::int32_t v) override;
    HRESULT get_FieldName(BSTR* v) override;
    HRESULT put_FieldName(BSTR v) override;
    HRESULT get_TestForTrue(BSTR* v) override;
    HRESULT put_TestForTrue(BSTR v) override;
    HRESULT get_TestValue(BSTR* v) override;
    HRESULT put_TestValue(BSTR v) override;
    HRESULT get_FieldLevel(BSTR* v) override;
    HRESULT put_FieldLevel(BSTR v) override;
    HRESULT get_TestType(std::int32_t* v) override;
    HRESULT put_TestType(std::int32_t v) override;
    HRESULT get_Line(std::int32_t* v) override;
    HRESULT put_Line(std::int32_t v) override;
    HRESULT get_Column(std::int32_t* v) override;
    HRESULT put_Column(std::int32_t v) override;
    HRESULT get_Width(std::int32_t* v) override;
    HRESULT put_Width(std::int32_t v) override;

private:
    std::shared_ptr<FakeTestFieldEntry> e_;
};

class FakeExportField : public com::Object<FakeExportField, qvlink::IExportField> {
public:
    explicit FakeExportField(std::shared_ptr<FakeFieldEntry> e) : e_(std::move(e)) {}

    HRESULT get_FieldNumber(std::int32_t* v) override;
    HRESULT put_FieldNumber(std::int32_t v) override;
    HRESULT get_ColumnName(BSTR* v) override;
    HRESULT put_ColumnName(BSTR v) override;
    HRESULT get_ColumnType(BSTR* v) override;
    HRESULT put_ColumnType(BSTR v) override;
    HRESULT get_FieldLevel(BSTR* v) override;
    HRESULT put_FieldLevel(BSTR v) override;
    HRESULT get_TestFldCount(std::int32_t* v) override;
    HRESULT put_TestFldCount(std::int32_t v) override;
    HRESULT get_FlagRepeatData(BSTR* v) override;
    HRESULT put_FlagRepeatData(BSTR v) override;
    HRESULT get_Line(std::int32_t* v) override;
    HRESULT put_Line(std::int32_t v) override;
    HRESULT get_Column(std::int32_t* v) override;
    HRESULT put_Column(std::int32_t v) override;
    HRESULT get_Width(std::int32_t* v) override;
    HRESULT put_Width(std::int32_t v) override;
    HRESULT get_TargetColPos(std::int32_t* v) override;
    HRESULT put_TargetColPos(std::int32_t v) override;
    HRESULT GetExportTestField(std::int32_t number, VARIANT* out, std::int32_t* istat) override;
    HRESULT CreateExportTestField(VARIANT* out, std::int32_t* istat) override;
    HRESULT DeleteExportTestField(BSTR name, std::int32_t* istat) override;
    HRESULT GetFirstTestField(VARIANT* out, std::int32_t* istat) override;
    HRESULT GetNextTestField(VARIANT* out, std::int32_t* istat) override;

private:
    std::shared_ptr<FakeFieldEntry> e_;
    std::size_t walk_ = 0;
};

class FakeExportTemplate : public com::Object<FakeExportTemplate, qvlink::IExportTemplate> {
public:
    explicit FakeExportTemplate(std::shared_ptr<FakeTemplateEntry> e) : e_(std::move(e)) {}
    // What the object holds, as a test looks at it.
    [[nodiscard]] const std::shared_ptr<FakeTemplateEntry>& entry() const { return e_; }

    HRESULT get_PcRptName(BSTR* v) override;
    HRESULT put_PcRptName(BSTR v) override;
    HRESULT get_Description(BSTR* v) override;
    HRESULT put_Description(BSTR v) override;
    HRESULT get_ExportMethod(BSTR* v) override;
    HRESULT put_ExportMethod(BSTR v) override;
    HRESULT get_FlagStartApp(BSTR* v) override;
    HRESULT put_FlagStartApp(BSTR v) override;
    HRESULT get_ApplName(BSTR* v) override;
    HRESULT put_ApplName(BSTR v) override;
    HRESULT get_FlagQuote(BSTR* v) override;
    HRESULT put_FlagQuote(BSTR v) override;
    HRESULT get_QuoteChar(BSTR* v) override;
    HRESULT put_QuoteChar(BSTR v) override;
    HRESULT get_SepChar(BSTR* v) override;
    HRESULT put_SepChar(BSTR v) override;
    HRESULT get_TargetDataDir(BSTR* v) override;
    HRESULT put_TargetDataDir(BSTR v) override;
    HRESULT get_TargetDataFile(BSTR* v) override;
    HRESULT put_TargetDataFile(BSTR v) override;
    HRESULT get_FlagPassDataFile(BSTR* v) override;
    HRESULT put_FlagPassDataFile(BSTR v) override;
    HRESULT get_FlagCollapseData(BSTR* v) override;
    HRESULT put_FlagCollapseData(BSTR v) override;
    HRESULT get_HeaderRows(std::int16_t* v) override;
    HRESULT put_HeaderRows(std::int16_t v) override;
    HRESULT get_FooterRows(std::int16_t* v) override;
    HRESULT put_FooterRows(std::int16_t v) override;
    HRESULT get_FieldCount(std::int32_t* v) override;
    HRESULT GetExportField(std::int32_t number, VARIANT* out, std::int32_t* istat) override;
    HRESULT CreateExportField(VARIANT* out, std::int32_t* istat) override;
    HRESULT DeleteExportField(BSTR name, std::int32_t* istat) override;
    HRESULT GetFirstExportField(VARIANT* out, std::int32_t* istat) override;
    HRESULT GetNextExportField(VARIANT* out, std::int32_t* istat) override;
    HRESULT get_ExportHeadings(std::int32_t* v) override;
    HRESULT put_ExportHeadings(std::int32_t v) override;
    HRESULT get_Owner(BSTR* v) override;
    HRESULT put_Owner(BSTR v) override;
    HRESULT Update(std::int32_t* istat) override;

private:
    std::shared_ptr<FakeTemplateEntry> e_;
    std::int32_t walk_ = 0;
};

} // namespace desk::test
