/*
 * Keeps the overlay being edited: its file name, the decoded picture, the rectangle and the texts
 * of the four number boxes. Load takes name and rectangle from the profile; a new file name loads
 * another picture and resets the rectangle to that picture's full size, while typed numbers change
 * one side of it at a time. OK writes the name alone, after which changed() compares name and
 * rectangle with the copies Load kept.
 */
#include "desk/profiles/frmFormOverlayLogic.h"

#include "desk/common/BoxWidth.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ProfileMembers.h"
#include "desk/server/clsServer.h"
#include "platform/gdi/PictureFile.h"

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

// Indexed by Box, so the order must stay X, Y, Width, Height.
constexpr const FieldWidth* kWidths[] = {&widths::OverlayX, &widths::OverlayY,
                                         &widths::OverlayWidth, &widths::OverlayHeight};

// What a box takes: a whole number the profile keeps, asked for in the field's own words.
NumberBox::Range rangeOf(frmFormOverlayLogic::Box box)
{
    const FieldWidth& field = *kWidths[box];
    return {static_cast<std::int32_t>(field.low), static_cast<std::int32_t>(field.high),
            widthBox(field).text};
}

} // namespace

DialogLoad frmFormOverlayLogic::Load()
{
    ok_ = false;
    if (!profile_)
        return DialogLoad::close(ui::MessageBoxRequest{QStringLiteral("ReportProfile is required"),
                                                       ui::vbOKOnly | ui::vbCritical, QString()});
    // A file or box not read would be shown, and stored back at OK, as none: the dialog says
    // so and closes.
    const auto unread = [this](const ServerResult& read) {
        return DialogLoad::close(ui::MessageBoxRequest{
            failureText(QStringLiteral("The form overlay could not be read."), read, route()),
            ui::vbOKOnly | ui::vbCritical, QString()});
    };
    auto path = readProfileText(profile_, ProfileText::FormOverlay);
    if (path.failed()) return unread(path);
    // The numbers are collected in a local and taken over only when all four were read, so a
    // failed read leaves the members for name and box untouched.
    OverlayBox read;
    const std::pair<ProfileNumber, std::int32_t*> numbers[] = {
        {ProfileNumber::OverlayX, &read.x},
        {ProfileNumber::OverlayY, &read.y},
        {ProfileNumber::OverlayWidth, &read.width},
        {ProfileNumber::OverlayHeight, &read.height}};
    for (const auto& [member, into] : numbers) {
        const auto number = readProfileNumber(profile_, member);
        if (number.failed()) return unread(number);
        *into = number.value();
    }
    fileName_ = path.take();
    box_ = read;
    // Copied before the picture is loaded, because a missing picture sets box_ to zeros while
    // changed() needs what the profile really held.
    openedName_ = fileName_;
    openedBox_ = box_;
    resetEnabled_ = false;
    LoadOverlayPicture(fileName_);
    if (!hasPicture()) {
        ResetOverlayBox();
        return DialogLoad::show();
    }
    // With a picture the stored box is kept as it is. Reset is then enabled if, say, an 800 by 600
    // picture has a stored box of 400 by 300.
    showBox();
    UpdateResetButton();
    return DialogLoad::show();
}

QSize frmFormOverlayLogic::previewSize(QSize area) const
{
    if (!hasPicture()) return {};
    const QSize own = picture_.size();
    if (own.width() < area.width() && own.height() < area.height()) return own;
    // A picture at least as high as wide takes the area's height, a wider one its width. In an
    // area of 200 by 200, 800 by 400 gives r = 0.5 and a preview of 200 by 100; 400 by 800 gives r
    // = 2 and 100 by 200.
    const double r = double(own.height()) / own.width();
    if (r >= 1) return {int(std::lround(area.height() / r)), area.height()};
    return {area.width(), int(std::lround(area.width() * r))};
}

void frmFormOverlayLogic::LoadOverlayPicture(const QString& text)
{
    // Recorded even when the file turns out not to open: the name is not tried again each time the
    // box is left, and it is still the one OK stores.
    loadedName_ = text;
    // Dropped first, so that a file that cannot be read leaves no picture rather than the previous
    // one.
    picture_ = QImage();
    QFile file;
    // Without a format name Qt tells the image type from the file's content.
    if (gdi::openPictureFile(file, text)) picture_.load(&file, nullptr);
}

void frmFormOverlayLogic::ResetOverlayBox()
{
    box_.x = 0;
    box_.y = 0;
    box_.width = hasPicture() ? picture_.width() : 0;
    box_.height = hasPicture() ? picture_.height() : 0;
    showBox();
    UpdateResetButton();
}

void frmFormOverlayLogic::showBox()
{
    // A refusal belongs to typed text, so it ends when the boxes go back to showing box_.
    refusals_ = {};
    numbers_ = {NumberBox(box_.x), NumberBox(box_.y), NumberBox(box_.width),
                NumberBox(box_.height)};
    for (std::size_t i = 0; i < numbers_.size(); ++i)
        texts_.at(i) = numbers_.at(i).shown();
}

void frmFormOverlayLogic::UpdateResetButton()
{
    resetEnabled_ =
        hasPicture() && (box_.x != 0 || box_.y != 0 || box_.height != picture_.height() ||
                         box_.width != picture_.width());
}

void frmFormOverlayLogic::boxChanged(Box box, const QString& text)
{
    // Kept even when it is no valid number, so that a later refresh() shows what the user typed.
    texts_.at(box) = text;
    const BoxNumber read = numbers_.at(box).read(text, rangeOf(box));
    // An accepted text brings an empty refusal, which lifts the one an earlier text left. A text
    // without a value leaves box_ at its last number.
    refusals_.at(box) = read.refusal;
    if (const std::optional<std::int32_t> value = read.value) {
        switch (box) {
        case X: box_.x = *value; break;
        case Y: box_.y = *value; break;
        case Width: box_.width = *value; break;
        case Height: box_.height = *value; break;
        }
    }
    UpdateResetButton();
}

void frmFormOverlayLogic::ApplyOverlayFileName(const QString& text)
{
    fileName_ = text;
    // A name equal to the last one loaded must not reach the reset below, which would discard the
    // numbers typed for that picture.
    if (text == loadedName_) return;
    LoadOverlayPicture(text);
    ResetOverlayBox();
}

void frmFormOverlayLogic::Browsed(const QString& path)
{
    fileName_ = path;
    LoadOverlayPicture(path);
    ResetOverlayBox();
}

void frmFormOverlayLogic::Reset()
{
    ResetOverlayBox();
}

std::optional<frmFormOverlayLogic::Refusal> frmFormOverlayLogic::OK()
{
    // The boxes count only with a picture; one that holds no number the profile keeps is
    // refused first, saying why.
    if (hasPicture())
        for (const Box box : {X, Y, Width, Height})
            if (!refusals_.at(box).isEmpty())
                return Refusal{box,
                               {refusals_.at(box), ui::vbOKOnly | ui::vbExclamation, QString()}};
    // Writes the name last loaded, which is the one the picture and the box belong to.
    if (const ServerResult stored =
            writeProfileText(profile_, ProfileText::FormOverlay, loadedName_);
        stored.failed())
        return Refusal{
            // A failed write concerns no number box, but a Refusal has to name one, and the dialog
            // puts the focus there.
            X,
            {failureText(QStringLiteral("The form overlay could not be stored."), stored, route()),
             ui::vbOKOnly | ui::vbCritical, QString()}};
    ok_ = true;
    return std::nullopt;
}

CallRoute frmFormOverlayLogic::route() const
{
    return server_ ? server_->ServerConnection() : nullptr;
}

bool frmFormOverlayLogic::changed() const
{
    // Load clears ok_, so a dialog left without a successful OK reports no change whatever was
    // typed.
    if (!ok_) return false;
    if (loadedName_ != openedName_) return true;
    // Without a picture the box takes no input (and is not used without a file), so the
    // same file's box counts unchanged even when its picture cannot be read here.
    if (!hasPicture()) return false;
    // Reached only for the same file with a picture: moving x from 0 to 10 counts as a change,
    // typing it back to 0 does not.
    return box_ != openedBox_;
}

} // namespace desk
