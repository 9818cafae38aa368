/*
 * Turns an export template into frames that can be drawn over a page and into the text written to
 * an export file. A layout owns its field frames and each field frame owns its test frames, while
 * plain references lead back up from test to field to layout. An export run builds the layout once
 * its file is open, writes the heading line if the settings ask for one, then passes each page's
 * text through the layout to get its records.
 */
#pragma once
// The frames of an export template: the layout that stands for the template (and makes its
// records, ExportLayout.h), one frame per export field, and one per export test field.
// Unlike the profile's frames these hold what they read when they were built.
#include "lens/ExportLayout.h"
#include "lens/FieldFrames.h"

namespace lens {

class CExportLayout;
class CExportFieldFrame;

class CExportTestFrame final : public CInsetFrame {
public:
    CExportTestFrame(const FrameDocument& document, com::IDispatch* test,
                     const CExportFieldFrame& field);
    int Kind() const override { return frame_kind::ExportTest; }
    std::u16string Name() const override;
    void SetName(std::u16string_view name) override;
    int Level() const override { return test_.level; }
    void SetLevel(int level) override;
    std::int64_t Line() const override { return test_.place.line; }
    std::int64_t Column() const override { return test_.place.column; }
    std::int64_t Length() const override { return test_.place.length; }
    void SetLine(std::int32_t n) override;
    void SetColumn(std::int32_t n) override;
    void SetLength(std::int32_t n) override;
    // A COLORREF is laid out as 0x00BBGGRR, so this is full red plus full green: yellow, not cyan.
    gdi::COLORREF FrameColour() const override { return 0x00FFFF; }
    gdi::COLORREF HighlightTextColour() const override { return 0x000000; }
    int PenWidth() const override { return 1; }
    std::int64_t FirstLine() const override;
    std::int64_t LastLine() const override;
    std::u16string ParentName() const override;
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override;

    [[nodiscard]] bool Check(std::u16string_view value) const { return test_.Check(value); }
    // A page-level test reads its own fixed line and ignores `lineStart`, so it answers alike for
    // every line of a page; other levels read the line that starts there.
    [[nodiscard]] bool Passes(std::u16string_view page, std::size_t lineStart) const
    {
        return test_.Passes(page, lineStart);
    }
    const ExportTest& Test() const { return test_; }

private:
    com::DispatchDriver object_;
    const CExportFieldFrame& field_;
    ExportTest test_;
};

class CExportFieldFrame final : public CFieldFrame {
public:
    CExportFieldFrame(const FrameDocument& document, com::IDispatch* field,
                      const CExportLayout& layout);
    ~CExportFieldFrame() override;
    int Kind() const override { return frame_kind::ExportField; }
    std::u16string Name() const override;
    void SetName(std::u16string_view name) override;
    int Level() const override { return spec_.level; }
    void SetLevel(int level) override;
    std::int64_t Line() const override { return spec_.place.line; }
    std::int64_t Column() const override { return spec_.place.column; }
    std::int64_t Length() const override { return spec_.place.length; }
    void SetLine(std::int32_t n) override;
    void SetColumn(std::int32_t n) override;
    void SetLength(std::int32_t n) override;
    gdi::COLORREF FrameColour() const override;
    std::int64_t FirstLine() const override;
    std::int64_t LastLine() const override;
    std::u16string ParentName() const override;
    void Draw(gdi::HDC dc, std::u16string_view page, std::int64_t lineCount) const override;

    const ExportFieldSpec& Spec() const { return spec_; }
    const CExportLayout& Layout() const { return layout_; }
    const CExportTestFrame* TypeTest() const { return typeTest_.get(); }
    const std::vector<std::unique_ptr<CExportTestFrame>>& Tests() const { return tests_; }

private:
    com::DispatchDriver object_;
    // Not owned: the layout must outlive this frame and stay at the same address.
    const CExportLayout& layout_;
    ExportFieldSpec spec_;
    std::unique_ptr<CExportTestFrame> typeTest_;
    std::vector<std::unique_ptr<CExportTestFrame>> tests_;
};

// An export template on the page: its field frames and its record layout.
class CExportLayout final : public CFrameGroup<CExportFieldFrame> {
public:
    CExportLayout(const FrameDocument& document, com::IDispatch* exportTemplate);
    ~CExportLayout() override;
    int Kind() const override { return frame_kind::ExportTemplate; }
    std::u16string Name() const override;
    void SetName(std::u16string_view name) override;

    const ExportSettings& Settings() const { return settings_; }
    // BuildHeadingLine does not look at this flag, so the caller has to ask here before writing
    // HeadingLine.
    bool Headings() const { return settings_.headings; }
    [[nodiscard]] std::u16string HeadingLine() const;
    [[nodiscard]] std::u16string PageRecords(std::u16string_view page,
                                             std::int64_t lineCount) const;
    // These are the frames, not the specs in `fields_`.
    const std::vector<std::unique_ptr<CExportFieldFrame>>& Fields() const { return frames_; }

private:
    com::DispatchDriver template_;
    // Template order matters to OutputOrder, where a later field pushes back an earlier one:
    // numbers 0, 0, 1 give the column order 1, 2, 0 by field index.
    std::vector<ExportFieldSpec> fields_;
    ExportSettings settings_;
};

} // namespace lens
