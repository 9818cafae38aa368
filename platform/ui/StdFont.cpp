/*
 * Holds one font's properties behind COM-style getters and setters and converts them to and from a
 * logical font. Setters check their argument, then pass through store, which drops values that
 * change nothing and otherwise reports the property's DISPID to the change handler. Getters return
 * E_POINTER for a null target. describeFont stands apart: it reads any dispatch object by the same
 * DISPIDs.
 */
#include "platform/ui/StdFont.h"

#include "platform/com/DispatchDriver.h"
#include "platform/gdi/AnsiText.h"
#include "platform/win/CodePage.h"

#include <cmath>

namespace ui {

namespace {

// Sizes are kept to the platform's precision: four decimals of a point.
double roundSize(double points)
{
    // For example, 10.00004 becomes 100000.4, rounds to 100000 and gives 10.0, so a put differing
    // only beyond the fourth decimal counts as no change.
    return std::round(points * 10000.0) / 10000.0;
}

QString toQString(com::BSTR text)
{
    const std::u16string_view view = com::bstrView(text);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

} // namespace

StdFont::StdFont(const QString& name, double points) : name_(name), points_(roundSize(points)) {}

com::ComPtr<StdFont> StdFont::create(const QString& name, double points)
{
    return com::makeObject<StdFont>(name, points);
}

// The field is set before the handler runs, so a handler that reads the font back sees the new
// value. An equal value also returns S_OK, but without a notification.
template <class T> com::HRESULT StdFont::store(T& field, T value, com::DISPID id)
{
    if (field == value) return win::S_OK;
    field = value;
    if (changed_) changed_(id);
    return win::S_OK;
}

com::HRESULT StdFont::read(com::VARIANT_BOOL* out, bool value)
{
    if (!out) return win::E_POINTER;
    *out = com::toVariantBool(value);
    return win::S_OK;
}

com::HRESULT StdFont::get_Name(com::BSTR* name)
{
    if (!name) return win::E_POINTER;
    *name = com::Bstr(name_.toStdU16String()).detach();
    return win::S_OK;
}

com::HRESULT StdFont::put_Name(com::BSTR name)
{
    // An empty name is refused and the current one stays, which setLogFont also relies on for a
    // blank face name.
    if (com::bstrView(name).empty()) return win::E_INVALIDARG;
    return store(name_, toQString(name), DISPID_FONT_NAME);
}

com::HRESULT StdFont::get_Size(double* points)
{
    if (!points) return win::E_POINTER;
    *points = points_;
    return win::S_OK;
}

com::HRESULT StdFont::put_Size(double points)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(points > 0)) return win::E_INVALIDARG;
    return store(points_, roundSize(points), DISPID_FONT_SIZE);
}

com::HRESULT StdFont::get_Bold(com::VARIANT_BOOL* bold)
{
    // Bold has no field of its own: a weight of 700 reads as bold, 600 does not.
    return read(bold, weight_ >= gdi::FW_BOLD);
}

com::HRESULT StdFont::put_Bold(com::VARIANT_BOOL bold)
{
    // Any nonzero value counts as true. The previous weight is lost: true turns 900 into 700, and
    // false turns 300 into 400. The change is reported under the bold DISPID, not the weight's.
    const auto weight =
        static_cast<std::int16_t>(bold != com::VARIANT_FALSE ? gdi::FW_BOLD : gdi::FW_NORMAL);
    return store(weight_, weight, DISPID_FONT_BOLD);
}

com::HRESULT StdFont::get_Italic(com::VARIANT_BOOL* italic)
{
    return read(italic, italic_);
}

com::HRESULT StdFont::put_Italic(com::VARIANT_BOOL italic)
{
    return store(italic_, italic != com::VARIANT_FALSE, DISPID_FONT_ITALIC);
}

com::HRESULT StdFont::get_Underline(com::VARIANT_BOOL* underline)
{
    return read(underline, underline_);
}

com::HRESULT StdFont::put_Underline(com::VARIANT_BOOL underline)
{
    return store(underline_, underline != com::VARIANT_FALSE, DISPID_FONT_UNDER);
}

com::HRESULT StdFont::get_Strikethrough(com::VARIANT_BOOL* strikethrough)
{
    return read(strikethrough, strikethrough_);
}

com::HRESULT StdFont::put_Strikethrough(com::VARIANT_BOOL strikethrough)
{
    return store(strikethrough_, strikethrough != com::VARIANT_FALSE, DISPID_FONT_STRIKE);
}

com::HRESULT StdFont::get_Weight(std::int16_t* weight)
{
    if (!weight) return win::E_POINTER;
    *weight = weight_;
    return win::S_OK;
}

com::HRESULT StdFont::put_Weight(std::int16_t weight)
{
    if (weight < 0 || weight > 1000) return win::E_INVALIDARG;
    return store(weight_, weight, DISPID_FONT_WEIGHT);
}

com::HRESULT StdFont::get_Charset(std::int16_t* charset)
{
    if (!charset) return win::E_POINTER;
    *charset = charset_;
    return win::S_OK;
}

com::HRESULT StdFont::put_Charset(std::int16_t charset)
{
    return store(charset_, charset, DISPID_FONT_CHARSET);
}

void StdFont::setChangeHandler(std::function<void(com::DISPID)> handler)
{
    // Replaces the previous handler; an empty function turns notification off.
    changed_ = std::move(handler);
}

gdi::LOGFONT StdFont::logFont(int dpi) const
{
    // The helper supplies face name and height; the remaining properties are then laid over its
    // result. At 96 dpi, 12 points give a height of -16.
    gdi::LOGFONT lf = gdi::logFontForPoints(gdi::toAnsi(name_), points_, dpi);
    lf.lfWeight = weight_;
    lf.lfItalic = italic_ ? 1 : 0;
    lf.lfUnderline = underline_ ? 1 : 0;
    lf.lfStrikeOut = strikethrough_ ? 1 : 0;
    lf.lfCharSet = static_cast<win::BYTE>(charset_);
    return lf;
}

// Each property is stored and reported separately, so the handler may run up to seven times, the
// earlier calls seeing a font that is only partly updated.
void StdFont::setLogFont(const gdi::LOGFONT& lf, int dpi)
{
    // Guards the division below; the font is left as it was.
    if (dpi <= 0) return;
    // The sign of the height is dropped and the division truncates: -16 at 96 dpi gives 120, or 12
    // points, while -11 gives 82, or 8.2 points. A height of 0 gives 0 and leaves the size alone.
    const int tenths = std::abs(lf.lfHeight) * 720 / dpi;
    put_Name(com::Bstr(win::ansiToUtf16(lf.lfFaceName)).get());
    if (tenths > 0) store(points_, tenths / 10.0, DISPID_FONT_SIZE);
    // A weight of 0 means "don't care" in a logical font and is taken as normal, 400.
    put_Weight(static_cast<std::int16_t>(lf.lfWeight == 0 ? gdi::FW_NORMAL : lf.lfWeight));
    store(italic_, lf.lfItalic != 0, DISPID_FONT_ITALIC);
    store(underline_, lf.lfUnderline != 0, DISPID_FONT_UNDER);
    store(strikethrough_, lf.lfStrikeOut != 0, DISPID_FONT_STRIKE);
    store(charset_, static_cast<std::int16_t>(lf.lfCharSet), DISPID_FONT_CHARSET);
}

bool describeFont(com::IDispatch* font, FontDescription& description)
{
    const com::DispatchDriver driver(font);
    const auto name = driver.get<std::u16string>(DISPID_FONT_NAME);
    const auto size = driver.get<double>(DISPID_FONT_SIZE);
    const auto bold = driver.get<bool>(DISPID_FONT_BOLD);
    const auto italic = driver.get<bool>(DISPID_FONT_ITALIC);
    const auto weight = driver.get<std::int16_t>(DISPID_FONT_WEIGHT);
    // One failed read is enough to return false, and the caller's description is then untouched
    // because it is written only after this check.
    if (!name.ok() || !size.ok() || !bold.ok() || !italic.ok() || !weight.ok()) return false;
    description = {QString::fromStdU16String(name.value), size.value, bold.value, italic.value,
                   weight.value};
    return true;
}

} // namespace ui
