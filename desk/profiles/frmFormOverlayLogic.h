#pragma once
// Form Overlay: the picture file a report profile lays over its pages and the box it is
// drawn in (offsets, width and height in pixels). OK writes only the file's name into the
// profile; the box goes back to the caller, which gives it to the viewer. The picture is
// previewed; a name typed into the file box is loaded when the box is left.
//
// Without a picture the four number boxes are disabled and the box is 0, 0, 0, 0: the
// caller uses the box only when the profile names an overlay file. Pictures are whatever
// the toolkit's image reader takes (Windows bitmaps, PNG, JPEG, GIF).
#include "desk/common/NumberBox.h"
#include "desk/profiles/ProfileForms.h"
#include "desk/server/DefinitionOpeners.h"
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace desk {

class frmFormOverlayLogic {
public:
    enum Box { X, Y, Width, Height };

    void setReportProfile(ReportProfileHandle profile) { profile_ = std::move(profile); }
    // The server whose logon fetches the profile's file; its loss is reported in the boxes.
    void setServer(std::shared_ptr<clsServer> server) { server_ = std::move(server); }
    [[nodiscard]] DialogLoad Load();

    // The file box's text as loading left it.
    [[nodiscard]] const QString& FileName() const { return fileName_; }
    [[nodiscard]] const QString& LoadedName() const { return loadedName_; }
    [[nodiscard]] bool hasPicture() const { return !picture_.isNull(); }
    [[nodiscard]] const QImage& picture() const { return picture_; }
    // The texts the number boxes show, in the order X, Y, Width, Height.
    [[nodiscard]] const std::array<QString, 4>& boxTexts() const { return texts_; }
    [[nodiscard]] bool boxesEnabled() const { return hasPicture(); }
    [[nodiscard]] bool resetEnabled() const { return resetEnabled_; }
    [[nodiscard]] const OverlayBox& box() const { return box_; }
    // The preview's size in an area of `area`: the picture's own size when it fits,
    // otherwise scaled into the area keeping its aspect.
    [[nodiscard]] QSize previewSize(QSize area) const;

    // A number box's text changed (typed, or shown by a reset).
    void boxChanged(Box box, const QString& text);
    // The file box was left with this text: a new name is loaded and the box reset.
    void ApplyOverlayFileName(const QString& text);
    // A file chosen in the Open dialog: loaded and the box reset, also the same file.
    void Browsed(const QString& path);
    void Reset();
    // OK: the loaded name becomes the profile's overlay; refused, writing nothing, while a
    // number box holds a number beyond what the profile keeps.
    struct Refusal {
        Box box;
        ui::MessageBoxRequest message;
    };
    [[nodiscard]] std::optional<Refusal> OK();
    [[nodiscard]] bool Ok() const { return ok_; }
    // After OK: whether the overlay's file or, with a file, its box differs from what the
    // profile had when the dialog opened.
    [[nodiscard]] bool changed() const;

private:
    void LoadOverlayPicture(const QString& text);
    void ResetOverlayBox();
    void UpdateResetButton();
    void showBox();

    [[nodiscard]] CallRoute route() const;

    ReportProfileHandle profile_;
    std::shared_ptr<clsServer> server_;
    QString fileName_;
    QString loadedName_;
    QImage picture_;
    OverlayBox box_;
    // The profile's overlay as the dialog found it.
    QString openedName_;
    OverlayBox openedBox_;
    std::array<QString, 4> texts_;
    // The number boxes as last shown, and why each refuses what it holds now ("" when it
    // holds a number it takes).
    std::array<NumberBox, 4> numbers_{};
    std::array<QString, 4> refusals_{};
    bool resetEnabled_ = false;
    bool ok_ = false;
};

} // namespace desk
