#pragma once
// The report profiles a Client's walk reads, handed to a host in the same process a page at a
// time. Each GetNextReportProfile makes two BSTRs that the host copies and frees again; a host
// that fills a tree of many thousand profiles spends most of its time on that. This interface
// hands over the rest of the page the walk holds in one block instead. It is no automation
// member (the type library and the dispatch tables do not list it): a host asks the Client
// for it with QueryInterface and walks by GetNextReportProfile when it is not there.
#include "platform/com/Unknown.h"
#include "qvlink/automation/QvLinkIds.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvlink {

// Rows of a name and a description each, their texts one after another in one block.
class NameRows {
public:
    void clear()
    {
        texts_.clear();
        ends_.clear();
    }
    // A row's two texts from the code page (converted as GetNextReportProfile converts them).
    void add(std::string_view ansiName, std::string_view ansiDescription);
    // The same from UTF-16 texts.
    void add(std::u16string_view name, std::u16string_view description)
    {
        texts_ += name;
        end();
        texts_ += description;
        end();
    }

    [[nodiscard]] std::size_t size() const { return ends_.size() / 2; }
    [[nodiscard]] std::u16string_view name(std::size_t row) const { return text(2 * row); }
    [[nodiscard]] std::u16string_view description(std::size_t row) const
    {
        return text(2 * row + 1);
    }

private:
    std::u16string_view text(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::u16string_view(texts_).substr(begin, ends_[i] - begin);
    }
    void end() { ends_.push_back(texts_.size()); }

    std::u16string texts_;
    std::vector<std::size_t> ends_;
};

inline constexpr com::IID IID_IReportProfilePage =
    com::makeGuid("{7E3A51C0-2B6D-4F0E-A1C4-5B2E000200F1}");

struct IReportProfilePage : com::IUnknown {
    static constexpr com::IID kIid = IID_IReportProfilePage;

    // As many GetNextReportProfile calls as the page the walk holds has rows left (when none
    // is left, the next page is read first): their rows replace `rows` and istat is 0, and the
    // walk stands on the last of them. Everything else (the end of the list, istat -1 and no
    // rows; a walk not started; a page that did not come, the Client's error) is what
    // GetNextReportProfile would answer.
    virtual com::HRESULT GetNextReportProfiles(NameRows* rows, std::int32_t* istat) = 0;
};

} // namespace qvlink
