// The document in definition mode: the field frames of the profile and of the export
// template, and what the user's drags write into them: header and footer rows and the
// overlay rectangle.
#include "lens/CQvLensCtrl.h"
#include "lens/CQvLensDoc.h"
#include "lens/ExportFrames.h"
#include "lens/QvLinkDispids.h"

#include <algorithm>

namespace lens {

namespace {

constexpr int kTextMargin = 5;

std::int32_t readRows(const com::DispatchDriver& object, com::DISPID member)
{
    const auto result = object.get<std::int32_t>(member);
    return result.ok() ? result.value : 0;
}

bool selectedKind(const CQvLensDoc& document, bool withProfile, int kind)
{
    switch (kind) {
    case frame_kind::ReportId:
    case frame_kind::DateTime: return withProfile && document.showReportFields;
    case frame_kind::IndexField:
    case frame_kind::TestField:
    case frame_kind::IndexDefinition: return withProfile && document.showIndexFields;
    case frame_kind::ExportField:
    case frame_kind::ExportTest:
    case frame_kind::ExportTemplate: return document.showExportFields;
    default: return false;
    }
}

} // namespace

com::IDispatch* CQvLensDoc::FrameProfile() const
{
    return control_ ? control_->Profile() : nullptr;
}

void CQvLensDoc::RebuildFrames()
{
    ClearFrames();
    if (profile()) {
        if (open_) ReconcileOverlay();
        frames_ = BuildProfileFrames(*this, FrameProfile());
    }
    if (const com::DispatchDriver t = exportTemplate())
        frames_.push_back(std::make_unique<CExportLayout>(*this, t.object()));
}

// An export layout holds the template's header and footer rows as read when it was built:
// after a separator drag it is built again, so that its frames follow the rows at once.
void CQvLensDoc::RebuildExportLayouts(const com::DispatchDriver& exportTemplate)
{
    for (auto& frame : frames_)
        if (frame->Kind() == frame_kind::ExportTemplate)
            frame = std::make_unique<CExportLayout>(*this, exportTemplate.object());
}

void CQvLensDoc::DrawFrames(gdi::HDC dc)
{
    if (frames_.empty()) return;
    const bool withProfile = static_cast<bool>(profile());
    for (const auto& frame : frames_)
        if (selectedKind(*this, withProfile, frame->Kind()))
            frame->Draw(dc, ShownText(), lines().lineCount);
}

const std::vector<std::size_t>* CQvLensDoc::FrameLineStarts(std::u16string_view page) const
{
    if (page.data() != ShownText().data() || page.size() != ShownText().size()) return nullptr;
    if (!lineStarts_) lineStarts_ = LineStartsOf(ShownText());
    return &*lineStarts_;
}

// Every frame of the list is asked, shown or not, as the host's SelectField expects.
const CFieldFrame* CQvLensDoc::HitFrame(gdi::HDC dc, int x, int y) const
{
    for (const auto& frame : frames_)
        if (const CFieldFrame* hit = frame->HitTest(dc, x, y)) return hit;
    return nullptr;
}

// A separator can go no further than the other one leaves room for, and no higher than
// the page's top: a footer taller than the page must not write negative header rows. Nor
// past the rows the control reads back, on a page longer than that. The limit never moves
// a separator against the drag: rows past it keep what they were when that is more (a
// short sample page does not lose the stored rows), and a separator dragged back toward
// its edge goes where it was dragged.
int CQvLensDoc::LimitedRows(int rows, int otherRows, int currentRows) const
{
    const std::int64_t limit =
        std::clamp<std::int64_t>(std::int64_t{lines().lineCount} - otherRows, 0, kMaxPageRows);
    std::int64_t wanted = std::clamp<std::int64_t>(rows, 0, kMaxPageRows);
    if (wanted > limit) wanted = std::max(limit, std::min<std::int64_t>(wanted, currentRows));
    return static_cast<int>(wanted);
}

void CQvLensDoc::SetHeaderRows(int rows)
{
    if (const com::DispatchDriver p = definitionMode_ ? profile() : com::DispatchDriver()) {
        rows =
            LimitedRows(rows, readRows(p, profile::FooterRows), readRows(p, profile::HeaderRows));
        (void)p.put(profile::HeaderRows, static_cast<std::int32_t>(rows));
        RepaintPanes();
        changed_ = true;
    } else if (const com::DispatchDriver t = exportTemplate()) {
        rows = LimitedRows(rows, static_cast<std::int16_t>(readRows(t, exporttemplate::FooterRows)),
                           static_cast<std::int16_t>(readRows(t, exporttemplate::HeaderRows)));
        (void)t.put(exporttemplate::HeaderRows, static_cast<std::int16_t>(rows));
        RebuildExportLayouts(t);
        RepaintPanes();
    }
    if (control_) control_->FireHeaderChanged(rows);
}

void CQvLensDoc::SetFooterRows(int rows)
{
    if (const com::DispatchDriver p = definitionMode_ ? profile() : com::DispatchDriver()) {
        rows =
            LimitedRows(rows, readRows(p, profile::HeaderRows), readRows(p, profile::FooterRows));
        (void)p.put(profile::FooterRows, static_cast<std::int32_t>(rows));
        RepaintPanes();
        changed_ = true;
    } else if (const com::DispatchDriver t = exportTemplate()) {
        rows = LimitedRows(rows, static_cast<std::int16_t>(readRows(t, exporttemplate::HeaderRows)),
                           static_cast<std::int16_t>(readRows(t, exporttemplate::FooterRows)));
        (void)t.put(exporttemplate::FooterRows, static_cast<std::int16_t>(rows));
        RebuildExportLayouts(t);
        RepaintPanes();
    }
    if (control_) control_->FireFooterChanged(rows);
}

void CQvLensDoc::SetOverlayRect(const gdi::RECT& rect)
{
    if (!open_ || !profile()) return;
    overlayDisplay_ = rect;
    overlayRect_ = {rect.left - kTextMargin, rect.top, rect.right - kTextMargin, rect.bottom};
    WriteOverlayToProfile();
    changed_ = true;
    RepaintPanes();
}

} // namespace lens
