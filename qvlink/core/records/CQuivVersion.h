#pragma once
// A report version as the catalogue lists it.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// One entry of a version list (also inside master index and custom index matches).
struct REPORT_VERSION_STR {
    static constexpr std::size_t Size = 84;

    std::string profile;
    std::uint32_t version = 0;
    std::string extension;
    std::string archiveLabel;
    std::string dateOfCtlg;
    std::string timeOfCtlg;
    std::uint32_t fileSize = 0;
    std::string reportDate;
    std::string reportTime;

    bool operator==(const REPORT_VERSION_STR&) const = default;
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

class CQuivVersion {
public:
    CQuivVersion() = default;
    CQuivVersion(std::string_view profile, std::uint32_t version, std::string_view extension,
                 std::string_view archiveLabel, std::string_view dateOfCtlg,
                 std::string_view timeOfCtlg, std::uint32_t fileSize, std::string_view reportDate,
                 std::string_view reportTime);
    explicit CQuivVersion(const REPORT_VERSION_STR& record);

    std::string Profile() const { return profile_; }
    void Profile(std::string_view v) { profile_ = v; }
    std::uint32_t Version() const { return version_; }
    void Version(std::uint32_t v) { version_ = v; }
    std::string Extension() const { return extension_; }
    void Extension(std::string_view v) { extension_ = v; }
    std::string ArchiveLabel() const { return archiveLabel_; }
    void ArchiveLabel(std::string_view v) { archiveLabel_ = v; }
    std::string DateOfCtlg() const { return dateOfCtlg_; }
    void DateOfCtlg(std::string_view v) { dateOfCtlg_ = v; }
    std::string TimeOfCtlg() const { return timeOfCtlg_; }
    void TimeOfCtlg(std::string_view v) { timeOfCtlg_ = v; }
    std::uint32_t FileSize() const { return fileSize_; }
    void FileSize(std::uint32_t v) { fileSize_ = v; }
    std::string ReportDate() const { return reportDate_; }
    void ReportDate(std::string_view v) { reportDate_ = v; }
    std::string ReportTime() const { return reportTime_; }
    void ReportTime(std::string_view v) { reportTime_ = v; }

    bool operator==(const CQuivVersion& other) const
    {
        return this == &other || (profile_ == other.profile_ && version_ == other.version_);
    }
    // By profile name alone: versions of one profile are unordered among themselves.
    bool operator<(const CQuivVersion& other) const { return profile_ < other.profile_; }

private:
    std::string profile_;
    std::uint32_t version_ = 0;
    std::string extension_;
    std::string archiveLabel_;
    std::string dateOfCtlg_;
    std::string timeOfCtlg_;
    std::uint32_t fileSize_ = 0;
    std::string reportDate_;
    std::string reportTime_;
};

} // namespace qvlink
