#include "desk/common/ExportTemplateSnapshot.h"

#include "desk/common/ExportProperty.h"
#include "desk/common/ObjectOf.h"
#include "platform/com/Variant.h"

namespace desk {
namespace {

using qvlink::IExportField;
using qvlink::IExportTemplate;
using qvlink::IExportTestField;

template <class I> void addNumber(QStringList& out, I& object, auto get)
{
    out << QString::number(readNumber(object, get));
}

// Where a field or test field lies on the page.
template <class I> void addPlace(QStringList& out, I& object)
{
    for (const auto get : {&I::get_Line, &I::get_Column, &I::get_Width})
        addNumber(out, object, get);
}

void addTestField(QStringList& out, IExportTestField& t)
{
    addNumber(out, t, &IExportTestField::get_FieldNum);
    out << readText(t, &IExportTestField::get_FieldName)
        << readText(t, &IExportTestField::get_TestForTrue)
        << readText(t, &IExportTestField::get_TestValue)
        << readText(t, &IExportTestField::get_FieldLevel);
    addNumber(out, t, &IExportTestField::get_TestType);
    addPlace(out, t);
}

void addField(QStringList& out, IExportField& f)
{
    addNumber(out, f, &IExportField::get_FieldNumber);
    out << readText(f, &IExportField::get_ColumnName) << readText(f, &IExportField::get_ColumnType)
        << readText(f, &IExportField::get_FieldLevel)
        << readText(f, &IExportField::get_FlagRepeatData);
    addNumber(out, f, &IExportField::get_TestFldCount);
    addPlace(out, f);
    addNumber(out, f, &IExportField::get_TargetColPos);
    com::Variant item;
    std::int32_t istat = -1;
    if (win::FAILED(f.GetFirstTestField(&item, &istat))) return;
    while (istat >= 0) {
        if (const auto test = objectOf<IExportTestField>(item)) addTestField(out, *test);
        if (win::FAILED(f.GetNextTestField(&item, &istat))) break;
    }
}

struct TextSetting {
    const char* key;
    win::HRESULT (IExportTemplate::*get)(com::BSTR*);
    win::HRESULT (IExportTemplate::*put)(com::BSTR);
};
// The name (Description), the profile and the owner address the template: they are not
// settings a store changes.
constexpr TextSetting kTextSettings[] = {
    {"Export Method", &IExportTemplate::get_ExportMethod, &IExportTemplate::put_ExportMethod},
    {"Start Application", &IExportTemplate::get_FlagStartApp, &IExportTemplate::put_FlagStartApp},
    {"Application", &IExportTemplate::get_ApplName, &IExportTemplate::put_ApplName},
    {"Quote", &IExportTemplate::get_FlagQuote, &IExportTemplate::put_FlagQuote},
    {"Quote Character", &IExportTemplate::get_QuoteChar, &IExportTemplate::put_QuoteChar},
    {"Separator", &IExportTemplate::get_SepChar, &IExportTemplate::put_SepChar},
    {"Target Directory", &IExportTemplate::get_TargetDataDir, &IExportTemplate::put_TargetDataDir},
    {"Target File", &IExportTemplate::get_TargetDataFile, &IExportTemplate::put_TargetDataFile},
    {"Pass Data File", &IExportTemplate::get_FlagPassDataFile,
     &IExportTemplate::put_FlagPassDataFile},
    {"Collapse Data", &IExportTemplate::get_FlagCollapseData,
     &IExportTemplate::put_FlagCollapseData},
};
struct RowSetting {
    const char* key;
    win::HRESULT (IExportTemplate::*get)(std::int16_t*);
    win::HRESULT (IExportTemplate::*put)(std::int16_t);
};
constexpr RowSetting kRowSettings[] = {
    {"Header Rows", &IExportTemplate::get_HeaderRows, &IExportTemplate::put_HeaderRows},
    {"Footer Rows", &IExportTemplate::get_FooterRows, &IExportTemplate::put_FooterRows},
};
const QString kHeadings = QStringLiteral("Export Headings");

} // namespace

StoredValues exportTemplateValues(IExportTemplate& t)
{
    StoredValues out;
    for (const TextSetting& s : kTextSettings)
        out.push_back({QString::fromLatin1(s.key), readText(t, s.get)});
    for (const RowSetting& s : kRowSettings)
        out.push_back({QString::fromLatin1(s.key), QString::number(readNumber(t, s.get))});
    out.push_back(
        {kHeadings, QString::number(readNumber(t, &IExportTemplate::get_ExportHeadings))});
    QStringList fields;
    addNumber(fields, t, &IExportTemplate::get_FieldCount);
    com::Variant item;
    std::int32_t istat = -1;
    if (!win::FAILED(t.GetFirstExportField(&item, &istat)))
        while (istat >= 0) {
            if (const auto field = objectOf<IExportField>(item)) addField(fields, *field);
            if (win::FAILED(t.GetNextExportField(&item, &istat))) break;
        }
    out.push_back({kExportTemplateFields, fields.join(QChar(0x1f))});
    return out;
}

void writeExportTemplateSettings(IExportTemplate& t, const StoredValues& values)
{
    for (const TextSetting& s : kTextSettings)
        if (const QString* value = valueOf(values, QString::fromLatin1(s.key)))
            (void)writeText(t, s.put, *value);
    for (const RowSetting& s : kRowSettings)
        if (const QString* value = valueOf(values, QString::fromLatin1(s.key)))
            (void)writeNumber(t, s.put, static_cast<std::int16_t>(value->toInt()));
    if (const QString* value = valueOf(values, kHeadings))
        (void)writeNumber(t, &IExportTemplate::put_ExportHeadings, value->toInt());
}

QStringList exportTemplateSnapshot(IExportTemplate& t)
{
    QStringList out;
    for (const auto get :
         {&IExportTemplate::get_PcRptName, &IExportTemplate::get_Description,
          &IExportTemplate::get_ExportMethod, &IExportTemplate::get_FlagStartApp,
          &IExportTemplate::get_ApplName, &IExportTemplate::get_FlagQuote,
          &IExportTemplate::get_QuoteChar, &IExportTemplate::get_SepChar,
          &IExportTemplate::get_TargetDataDir, &IExportTemplate::get_TargetDataFile,
          &IExportTemplate::get_FlagPassDataFile, &IExportTemplate::get_FlagCollapseData,
          &IExportTemplate::get_Owner})
        out << readText(t, get);
    addNumber(out, t, &IExportTemplate::get_HeaderRows);
    addNumber(out, t, &IExportTemplate::get_FooterRows);
    addNumber(out, t, &IExportTemplate::get_ExportHeadings);
    addNumber(out, t, &IExportTemplate::get_FieldCount);
    com::Variant item;
    std::int32_t istat = -1;
    if (win::FAILED(t.GetFirstExportField(&item, &istat))) return out;
    while (istat >= 0) {
        if (const auto field = objectOf<IExportField>(item)) addField(out, *field);
        if (win::FAILED(t.GetNextExportField(&item, &istat))) break;
    }
    return out;
}

} // namespace desk
