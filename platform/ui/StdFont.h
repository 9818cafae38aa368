#pragma once
// The standard font object: what a control's stock Font property holds and what a host
// builds to hand a control a new font. Name, size in points, bold, italic, underline,
// strikethrough, weight and character set, under the platform's font DISPIDs. Bold and
// weight are one setting seen twice: bold is a weight of 700 or more, and setting bold
// sets 700 or 400. A control learns of every change through its change handler, as it
// would through the platform's property notification.
#include "platform/com/Bstr.h"
#include "platform/com/Object.h"
#include "platform/gdi/LogFont.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace ui {

constexpr com::DISPID DISPID_FONT_NAME = 0;
constexpr com::DISPID DISPID_FONT_SIZE = 2;
constexpr com::DISPID DISPID_FONT_BOLD = 3;
constexpr com::DISPID DISPID_FONT_ITALIC = 4;
constexpr com::DISPID DISPID_FONT_UNDER = 5;
constexpr com::DISPID DISPID_FONT_STRIKE = 6;
constexpr com::DISPID DISPID_FONT_WEIGHT = 7;
constexpr com::DISPID DISPID_FONT_CHARSET = 8;
// The stock Font property of a control.
constexpr com::DISPID DISPID_FONT = -512;

struct IFontDisp : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{8E4B2D17-5C6A-4F39-B1E2-9D7A3C5F0B46}");

    virtual com::HRESULT get_Name(com::BSTR* name) = 0;
    virtual com::HRESULT put_Name(com::BSTR name) = 0;
    virtual com::HRESULT get_Size(double* points) = 0;
    virtual com::HRESULT put_Size(double points) = 0;
    virtual com::HRESULT get_Bold(com::VARIANT_BOOL* bold) = 0;
    virtual com::HRESULT put_Bold(com::VARIANT_BOOL bold) = 0;
    virtual com::HRESULT get_Italic(com::VARIANT_BOOL* italic) = 0;
    virtual com::HRESULT put_Italic(com::VARIANT_BOOL italic) = 0;
    virtual com::HRESULT get_Underline(com::VARIANT_BOOL* underline) = 0;
    virtual com::HRESULT put_Underline(com::VARIANT_BOOL underline) = 0;
    virtual com::HRESULT get_Strikethrough(com::VARIANT_BOOL* strikethrough) = 0;
    virtual com::HRESULT put_Strikethrough(com::VARIANT_BOOL strikethrough) = 0;
    virtual com::HRESULT get_Weight(std::int16_t* weight) = 0;
    virtual com::HRESULT put_Weight(std::int16_t weight) = 0;
    virtual com::HRESULT get_Charset(std::int16_t* charset) = 0;
    virtual com::HRESULT put_Charset(std::int16_t charset) = 0;

protected:
    ~IFontDisp() = default;
};

QV_DISPATCH_TABLE(IFontDisp, com::propget<&IFontDisp::get_Name>(DISPID_FONT_NAME, "Name"),
                  com::propput<&IFontDisp::put_Name>(DISPID_FONT_NAME, "Name"),
                  com::propget<&IFontDisp::get_Size>(DISPID_FONT_SIZE, "Size"),
                  com::propput<&IFontDisp::put_Size>(DISPID_FONT_SIZE, "Size"),
                  com::propget<&IFontDisp::get_Bold>(DISPID_FONT_BOLD, "Bold"),
                  com::propput<&IFontDisp::put_Bold>(DISPID_FONT_BOLD, "Bold"),
                  com::propget<&IFontDisp::get_Italic>(DISPID_FONT_ITALIC, "Italic"),
                  com::propput<&IFontDisp::put_Italic>(DISPID_FONT_ITALIC, "Italic"),
                  com::propget<&IFontDisp::get_Underline>(DISPID_FONT_UNDER, "Underline"),
                  com::propput<&IFontDisp::put_Underline>(DISPID_FONT_UNDER, "Underline"),
                  com::propget<&IFontDisp::get_Strikethrough>(DISPID_FONT_STRIKE, "Strikethrough"),
                  com::propput<&IFontDisp::put_Strikethrough>(DISPID_FONT_STRIKE, "Strikethrough"),
                  com::propget<&IFontDisp::get_Weight>(DISPID_FONT_WEIGHT, "Weight"),
                  com::propput<&IFontDisp::put_Weight>(DISPID_FONT_WEIGHT, "Weight"),
                  com::propget<&IFontDisp::get_Charset>(DISPID_FONT_CHARSET, "Charset"),
                  com::propput<&IFontDisp::put_Charset>(DISPID_FONT_CHARSET, "Charset"))

class StdFont : public com::Object<StdFont, IFontDisp> {
public:
    StdFont(const QString& name, double points);
    static com::ComPtr<StdFont> create(const QString& name, double points);

    com::HRESULT get_Name(com::BSTR* name) override;
    com::HRESULT put_Name(com::BSTR name) override;
    com::HRESULT get_Size(double* points) override;
    com::HRESULT put_Size(double points) override;
    com::HRESULT get_Bold(com::VARIANT_BOOL* bold) override;
    com::HRESULT put_Bold(com::VARIANT_BOOL bold) override;
    com::HRESULT get_Italic(com::VARIANT_BOOL* italic) override;
    com::HRESULT put_Italic(com::VARIANT_BOOL italic) override;
    com::HRESULT get_Underline(com::VARIANT_BOOL* underline) override;
    com::HRESULT put_Underline(com::VARIANT_BOOL underline) override;
    com::HRESULT get_Strikethrough(com::VARIANT_BOOL* strikethrough) override;
    com::HRESULT put_Strikethrough(com::VARIANT_BOOL strikethrough) override;
    com::HRESULT get_Weight(std::int16_t* weight) override;
    com::HRESULT put_Weight(std::int16_t weight) override;
    com::HRESULT get_Charset(std::int16_t* charset) override;
    com::HRESULT put_Charset(std::int16_t charset) override;

    // Called after each put that changed the font, with the property's DISPID.
    void setChangeHandler(std::function<void(com::DISPID)> handler);

    // The logical font at a resolution, and back: the height is -MulDiv(points, dpi, 72)
    // and a height gives its size in tenths of a point.
    gdi::LOGFONT logFont(int dpi) const;
    void setLogFont(const gdi::LOGFONT& logFont, int dpi);

private:
    template <class T> com::HRESULT store(T& field, T value, com::DISPID id);
    static com::HRESULT read(com::VARIANT_BOOL* out, bool value);

    QString name_;
    double points_;
    std::int16_t weight_ = gdi::FW_NORMAL;
    bool italic_ = false;
    bool underline_ = false;
    bool strikethrough_ = false;
    std::int16_t charset_ = 0;
    std::function<void(com::DISPID)> changed_;
};

// The properties of any font object, read late-bound (a font from another library).
struct FontDescription {
    QString name;
    double points = 0;
    bool bold = false;
    bool italic = false;
    std::int16_t weight = gdi::FW_NORMAL;
};
bool describeFont(com::IDispatch* font, FontDescription& description);

} // namespace ui
