/*
 * Wraps a widget in an automation object that reads and sets its geometry in twips while Qt keeps
 * it in pixels. The position and size getters go through read, and their setters and Move through
 * place, so conversion and the check for a deleted widget sit in those two. The container at the
 * end takes widgets in without a layout, leaving them where such calls put them.
 */
#include "platform/ui/HostedWidget.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/ui/Twips.h"

#include <algorithm>

namespace ui {

namespace {

class CHostedWidget final : public com::Object<CHostedWidget, IHostedWidget> {
public:
    explicit CHostedWidget(QWidget* widget) : widget_(widget) {}

    com::HRESULT get_Name(com::BSTR* name) override
    {
        if (!name) return win::E_POINTER;
        if (!widget_) return win::E_UNEXPECTED;
        *name =
            com::SysAllocString(reinterpret_cast<const char16_t*>(widget_->objectName().utf16()));
        return win::S_OK;
    }
    com::HRESULT get_Left(double* v) override
    {
        return read(v, [](const QRect& r) { return r.x(); });
    }
    com::HRESULT get_Top(double* v) override
    {
        return read(v, [](const QRect& r) { return r.y(); });
    }
    com::HRESULT get_Width(double* v) override
    {
        return read(v, [](const QRect& r) { return r.width(); });
    }
    com::HRESULT get_Height(double* v) override
    {
        return read(v, [](const QRect& r) { return r.height(); });
    }
    com::HRESULT put_Left(double v) override { return place(v, {}, {}, {}); }
    com::HRESULT put_Top(double v) override { return place({}, v, {}, {}); }
    com::HRESULT put_Width(double v) override { return place({}, {}, v, {}); }
    com::HRESULT put_Height(double v) override { return place({}, {}, {}, v); }

    // Asks isHidden rather than isVisible, so a widget not hidden itself still answers true while
    // its form is not on screen yet.
    com::HRESULT get_Visible(com::VARIANT_BOOL* visible) override
    {
        if (!visible) return win::E_POINTER;
        if (!widget_) return win::E_UNEXPECTED;
        *visible = com::toVariantBool(!widget_->isHidden());
        return win::S_OK;
    }
    com::HRESULT put_Visible(com::VARIANT_BOOL visible) override
    {
        if (!widget_) return win::E_UNEXPECTED;
        widget_->setVisible(visible != com::VARIANT_FALSE);
        return win::S_OK;
    }

    com::HRESULT Move(double left, const com::VARIANT& top, const com::VARIANT& width,
                      const com::VARIANT& height) override
    {
        // All arguments are converted before anything is placed: one that cannot become a number
        // returns its error with the widget unmoved. A missing one stays empty, which place takes
        // as "keep the current value".
        std::optional<double> values[3];
        const com::VARIANT* args[3] = {&top, &width, &height};
        for (int i = 0; i < 3; ++i) {
            if (com::isMissing(*args[i])) continue;
            com::Variant number;
            const com::HRESULT hr = com::VariantChangeType(&number, args[i], 0, com::VT_R8);
            if (win::FAILED(hr)) return hr;
            values[i] = number.dblVal;
        }
        return place(left, values[0], values[1], values[2]);
    }

private:
    // Applies part to the geometry in pixels, relative to the parent, and converts the result. The
    // caller's pointer is checked before the widget, so a null one gives E_POINTER even when the
    // widget is gone.
    template <class F> com::HRESULT read(double* value, F part) const
    {
        if (!value) return win::E_POINTER;
        if (!widget_) return win::E_UNEXPECTED;
        *value = pixelsToTwips(part(widget_->geometry()));
        return win::S_OK;
    }

    // Starts from the current geometry and replaces the values given, in a single setGeometry. For
    // a widget at 10,20 sized 100 by 50, a width that converts to -2 pixels asks for 10,20 and 0
    // by 50; Qt still holds the size within the widget's minimum and maximum.
    com::HRESULT place(std::optional<double> left, std::optional<double> top,
                       std::optional<double> width, std::optional<double> height)
    {
        if (!widget_) return win::E_UNEXPECTED;
        QRect r = widget_->geometry();
        const auto pixels = [](double twips) { return twipsToPixels(twips); };
        // A size below zero, which arithmetic on a too small container gives, is none.
        r.setRect(left ? pixels(*left) : r.x(), top ? pixels(*top) : r.y(),
                  width ? std::max(0, pixels(*width)) : r.width(),
                  height ? std::max(0, pixels(*height)) : r.height());
        widget_->setGeometry(r);
        return win::S_OK;
    }

    // Becomes null when the widget is destroyed, which is what the E_UNEXPECTED checks test.
    QPointer<QWidget> widget_;
};

} // namespace

com::ComPtr<IHostedWidget> hostedWidget(QWidget* widget)
{
    return com::makeObject<CHostedWidget>(widget);
}

void HostContainer::takeIn(QWidget* widget)
{
    // setParent makes this container the owner and hides the widget, hence the explicit show at
    // the end.
    const QSize size = widget->size();
    widget->setParent(this);
    widget->setGeometry(QRect(QPoint(0, 0), size));
    widget->show();
}

double HostContainer::scaleWidth() const
{
    return pixelsToTwips(width());
}

double HostContainer::scaleHeight() const
{
    return pixelsToTwips(height());
}

} // namespace ui
