#pragma once
// An import profile: how the server imports a file as reports of a report profile.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvlink {

// Import profile record (298 bytes), the fields in record order.
struct ImportProfileRecord {
    static constexpr std::size_t Size = 298;

    std::string profName;
    std::string fileName;
    std::string pcRptName;
    std::string sourceData;
    std::string crrtCntl;
    std::int32_t lRecl = 0;
    std::int32_t fileDate = 0;
    std::int32_t fileTime = 0;
    std::int32_t fileSize = 0;
    std::string autoImp;
    std::int32_t blockLength = 0;

    bool operator==(const ImportProfileRecord&) const = default;
    // Reads the record at `at`; false (and the reader failed) when it does not fit.
    bool decode(WireReader& r, std::size_t at = 0);
    void encode(WireWriter& w, std::size_t at = 0) const;
};

// Each item is named by the automation property that shows it.
class CQuivImportProfile {
public:
    CQuivImportProfile() = default;
    // Every text trimmed.
    CQuivImportProfile(std::string_view profName, std::string_view fileName,
                       std::string_view pcRptName, std::string_view sourceData,
                       std::string_view crrtCntl, std::int32_t lRecl, std::int32_t fileDate,
                       std::int32_t fileTime, std::int32_t fileSize, std::string_view autoImp,
                       std::int32_t blockLength);
    // Every text trimmed.
    explicit CQuivImportProfile(const ImportProfileRecord& record);

    void GetImportProfileDef(ImportProfileRecord& record) const { record = m_; }

    std::string ProfName() const { return m_.profName; }
    void ProfName(std::string_view v) { m_.profName = v; }
    std::string FileName() const { return m_.fileName; }
    void FileName(std::string_view v) { m_.fileName = v; }
    std::string PcRptName() const { return m_.pcRptName; }
    void PcRptName(std::string_view v) { m_.pcRptName = v; }
    std::string SourceData() const { return m_.sourceData; }
    void SourceData(std::string_view v) { m_.sourceData = v; }
    std::string CrrtCntl() const { return m_.crrtCntl; }
    void CrrtCntl(std::string_view v) { m_.crrtCntl = v; }
    std::int32_t LRecl() const { return m_.lRecl; }
    void LRecl(std::int32_t v) { m_.lRecl = v; }
    std::int32_t FileDate() const { return m_.fileDate; }
    void FileDate(std::int32_t v) { m_.fileDate = v; }
    std::int32_t FileTime() const { return m_.fileTime; }
    void FileTime(std::int32_t v) { m_.fileTime = v; }
    std::int32_t FileSize() const { return m_.fileSize; }
    void FileSize(std::int32_t v) { m_.fileSize = v; }
    std::string AutoImp() const { return m_.autoImp; }
    void AutoImp(std::string_view v) { m_.autoImp = v; }
    std::int32_t BlockLength() const { return m_.blockLength; }
    void BlockLength(std::int32_t v) { m_.blockLength = v; }

private:
    ImportProfileRecord m_;
};

} // namespace qvlink
