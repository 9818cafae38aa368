#pragma once
// Containment: any widget of a form as an automation object with the container's
// extended properties Left, Top, Width and Height (twips, in its parent's coordinates)
// and Move, so that a control hosting the form's widgets (the splitter) places them by
// name without knowing what they are; and the free-positioned container such a control
// takes the host's widgets into.
#include "platform/com/Object.h"

#include <QPointer>
#include <QWidget>

namespace ui {

struct IHostedWidget : com::IDispatch {
    static constexpr com::IID kIid = com::makeGuid("{9A3E5C71-2B4D-4F86-8E19-C6D07B5A3F42}");
    virtual com::HRESULT get_Name(com::BSTR* name) = 0;
    virtual com::HRESULT get_Left(double* left) = 0;
    virtual com::HRESULT put_Left(double left) = 0;
    virtual com::HRESULT get_Top(double* top) = 0;
    virtual com::HRESULT put_Top(double top) = 0;
    virtual com::HRESULT get_Width(double* width) = 0;
    virtual com::HRESULT put_Width(double width) = 0;
    virtual com::HRESULT get_Height(double* height) = 0;
    virtual com::HRESULT put_Height(double height) = 0;
    virtual com::HRESULT get_Visible(com::VARIANT_BOOL* visible) = 0;
    virtual com::HRESULT put_Visible(com::VARIANT_BOOL visible) = 0;
    // Left is required; a missing Top, Width or Height keeps the current one.
    virtual com::HRESULT Move(double left, const com::VARIANT& top, const com::VARIANT& width,
                              const com::VARIANT& height) = 0;

protected:
    ~IHostedWidget() = default;
};

QV_DISPATCH_TABLE(IHostedWidget, com::propget<&IHostedWidget::get_Name>(1, "Name"),
                  com::propget<&IHostedWidget::get_Left>(2, "Left"),
                  com::propput<&IHostedWidget::put_Left>(2, "Left"),
                  com::propget<&IHostedWidget::get_Top>(3, "Top"),
                  com::propput<&IHostedWidget::put_Top>(3, "Top"),
                  com::propget<&IHostedWidget::get_Width>(4, "Width"),
                  com::propput<&IHostedWidget::put_Width>(4, "Width"),
                  com::propget<&IHostedWidget::get_Height>(5, "Height"),
                  com::propput<&IHostedWidget::put_Height>(5, "Height"),
                  com::propget<&IHostedWidget::get_Visible>(6, "Visible"),
                  com::propput<&IHostedWidget::put_Visible>(6, "Visible"),
                  com::method<&IHostedWidget::Move, com::optionalArgs(3)>(7, "Move"))

// The automation object of a widget. It does not own the widget; once the widget is
// gone every member fails with E_UNEXPECTED. A negative width or height counts as 0.
com::ComPtr<IHostedWidget> hostedWidget(QWidget* widget);

// A control's area for the host's widgets: no layout, children sit where Move puts them.
class HostContainer : public QWidget {
public:
    explicit HostContainer(QWidget* parent = nullptr) : QWidget(parent) {}
    // Takes a widget of the host in, keeping its size; it is shown at the top-left
    // corner until moved.
    void takeIn(QWidget* widget);
    // The inner area in twips.
    double scaleWidth() const;
    double scaleHeight() const;
};

} // namespace ui
