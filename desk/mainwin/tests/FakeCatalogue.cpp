/*
 * Answers the client interface from a Catalogue held in memory, so that the code that fills lists
 * can run without a server. A listing is a walk: its opening call sets a position kept in the
 * client, later calls move it, and istat says 0 for an entry or -1 for the end while the HRESULT
 * stays S_OK. The catalogue is shared with the test and read at the time of each call, so a change
 * made between two clicks shows in the next answer. The walk over report profiles alone works on a
 * copy taken when it opens.
 */
#include "desk/mainwin/tests/FakeCatalogue.h"

#include "desk/logon/AutomationText.h"
#include "desk/logon/tests/ClientStub.h"
#include "platform/com/Object.h"
#include "platform/com/Variant.h"

namespace desk::test {

namespace {

using com::BSTR;
using com::HRESULT;
using com::VARIANT;

// The length is passed on explicitly, so the conversion does not depend on finding a terminator.
QString text(BSTR value)
{
    const std::u16string_view view = com::bstrView(value);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

// Clears the caller's VARIANT before writing to it: a variant reused through a whole walk would
// otherwise leak the string of the entry before. It must therefore arrive initialised. The new
// string belongs to the caller afterwards, since detach gives up ownership here.
void put(VARIANT* out, const QString& value)
{
    com::VariantClear(out);
    out->vt = com::VT_BSTR;
    out->bstrVal = toBstr(value).detach();
}

// For plain BSTR results: the string is detached, so the caller has to free it.
BSTR bstr(const QString& value)
{
    return toBstr(value).detach();
}

// One version as the client hands it out, read-only: each setter answers E_NOTIMPL. It holds its
// own copy of the CatalogueVersion, so an object already given out keeps its values when the test
// replaces the list it came from.
class FakeCatalog : public com::Object<FakeCatalog, qvlink::IReportCatalog> {
public:
    explicit FakeCatalog(CatalogueVersion v) : v_(std::move(v)) {}
    HRESULT get_Version(std::int32_t* value) override
    {
        *value = v_.number;
        return win::S_OK;
    }
    HRESULT put_Version(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_FileExtension(BSTR* value) override
    {
        *value = bstr(QString());
        return win::S_OK;
    }
    HRESULT put_FileExtension(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_ArchiveLabel(BSTR* value) override
    {
        *value = bstr(QString());
        return win::S_OK;
    }
    HRESULT put_ArchiveLabel(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_CatalogDate(BSTR* value) override
    {
        *value = bstr(v_.catalogDate);
        return win::S_OK;
    }
    HRESULT put_CatalogDate(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_CatalogTime(BSTR* value) override
    {
        *value = bstr(v_.catalogTime);
        return win::S_OK;
    }
    HRESULT put_CatalogTime(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_FileSize(std::int32_t* value) override
    {
        *value = v_.fileSize;
        return win::S_OK;
    }
    HRESULT put_FileSize(std::int32_t) override { return win::E_NOTIMPL; }
    HRESULT get_ReportDate(BSTR* value) override
    {
        *value = bstr(v_.reportDate);
        return win::S_OK;
    }
    HRESULT put_ReportDate(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_ReportTime(BSTR* value) override
    {
        *value = bstr(v_.reportTime);
        return win::S_OK;
    }
    HRESULT put_ReportTime(BSTR) override { return win::E_NOTIMPL; }
    HRESULT get_ReportName(BSTR* value) override
    {
        *value = bstr(QString());
        return win::S_OK;
    }
    HRESULT put_ReportName(BSTR) override { return win::E_NOTIMPL; }

private:
    CatalogueVersion v_;
};

// Keeps one position for each kind of list, so walks over different kinds may be interleaved, but
// a second walk of the same kind restarts the first. The walk of all profiles and that of one
// group's profiles share their position and count as the same kind.
class CatalogueClient : public ClientStub<CatalogueClient> {
public:
    explicit CatalogueClient(std::shared_ptr<Catalogue> c) : c_(std::move(c)) {}

    HRESULT get_AuthorityLevel(std::int32_t* level) override
    {
        *level = c_->level;
        return win::S_OK;
    }
    HRESULT get_UserName(BSTR* name) override
    {
        *name = bstr(c_->user);
        return win::S_OK;
    }
    HRESULT get_Department(BSTR* department) override
    {
        *department = bstr(QStringLiteral("IT"));
        return win::S_OK;
    }
    HRESULT get_ShowLogon(std::int32_t* show) override
    {
        *show = 1;
        return win::S_OK;
    }

    HRESULT GetFirstReportProfile(BSTR group, VARIANT* name, VARIANT* description,
                                  std::int32_t* istat) override
    {
        count("GetFirstReportProfile");
        // The profiles are gathered anew into profiles_, so the walk that follows is not disturbed
        // if the catalogue changes before it ends.
        profiles_.clear();
        const QString groupName = text(group);
        // An empty group name asks for all profiles, in the order the test wrote them.
        if (groupName.isEmpty()) {
            profiles_ = c_->profiles;
        } else {
            // Group names match in any case. A group that is unknown and one that has no members
            // both leave profiles_ empty, so this very call answers istat -1 for either; only the
            // list of groups tells them apart.
            for (const auto& [g, members] : c_->groups)
                if (g.compare(groupName, Qt::CaseInsensitive) == 0)
                    for (const QString& member : members)
                        profiles_.emplace_back(member, descriptionOf(member));
        }
        profile_ = 0;
        return nextProfile(name, description, istat);
    }
    HRESULT GetNextReportProfile(VARIANT* name, VARIANT* description, std::int32_t* istat) override
    {
        count("GetNextReportProfile");
        return nextProfile(name, description, istat);
    }
    HRESULT GetFirstGroup(VARIANT* name, const VARIANT&, std::int32_t* istat) override
    {
        count("GetFirstGroup");
        group_ = 0;
        return nextGroup(name, istat);
    }
    HRESULT GetNextGroup(VARIANT* name, std::int32_t* istat) override
    {
        count("GetNextGroup");
        return nextGroup(name, istat);
    }
    // Versions are stored oldest first and walked from the back: with 120 of them version_ starts
    // at 119 and the first answer is number 120. The report name must match the key exactly, and
    // an unknown report answers istat -1.
    HRESULT GetLastVersion(BSTR report, VARIANT* version, std::int32_t* istat) override
    {
        count("GetLastVersion");
        const auto it = c_->versions.find(text(report));
        versions_ = it == c_->versions.end() ? nullptr : &it->second;
        // The size is made signed before 1 is taken off, so an empty list gives -1, the end mark,
        // and not a huge unsigned index.
        version_ = versions_ ? static_cast<std::ptrdiff_t>(versions_->size()) - 1 : -1;
        return nextVersion(version, istat);
    }
    HRESULT GetPrevVersion(VARIANT* version, std::int32_t* istat) override
    {
        count("GetPrevVersion");
        return nextVersion(version, istat);
    }
    HRESULT GetFirstMasterIndex(VARIANT* name, std::int32_t* istat) override
    {
        count("GetFirstMasterIndex");
        // The assignment both resets the stored position and passes 0 on as the entry to fetch;
        // the Next calls do the same with ++, passing the position already moved.
        return names(c_->masterIndexes, master_ = 0, name, istat);
    }
    // Not counted, unlike GetNextGroup: a walk over this list, or over import profiles, users,
    // security groups or supervisor groups, adds just one to the calls however long it is.
    HRESULT GetNextMasterIndex(VARIANT* name, std::int32_t* istat) override
    {
        return names(c_->masterIndexes, ++master_, name, istat);
    }
    HRESULT GetFirstImportProfile(VARIANT* name, std::int32_t* istat) override
    {
        count("GetFirstImportProfile");
        return names(c_->importProfiles, import_ = 0, name, istat);
    }
    HRESULT GetNextImportProfile(VARIANT* name, std::int32_t* istat) override
    {
        return names(c_->importProfiles, ++import_, name, istat);
    }
    HRESULT GetFirstUserID(VARIANT* id, VARIANT* name, std::int32_t* istat) override
    {
        count("GetFirstUserID");
        return pairs(c_->users, user_ = 0, id, name, istat);
    }
    HRESULT GetNextUserID(VARIANT* id, VARIANT* name, std::int32_t* istat) override
    {
        return pairs(c_->users, ++user_, id, name, istat);
    }
    HRESULT GetFirstSecurityGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override
    {
        count("GetFirstSecurityGroupName");
        return pairs(c_->securityGroups, security_ = 0, name, text, istat);
    }
    HRESULT GetNextSecurityGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override
    {
        return pairs(c_->securityGroups, ++security_, name, text, istat);
    }
    HRESULT GetFirstSupervisorGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override
    {
        count("GetFirstSupervisorGroupName");
        return pairs(c_->supervisorGroups, supervisor_ = 0, name, text, istat);
    }
    HRESULT GetNextSupervisorGroupName(VARIANT* name, VARIANT* text, std::int32_t* istat) override
    {
        return pairs(c_->supervisorGroups, ++supervisor_, name, text, istat);
    }
    HRESULT GetCIDInfoReport(BSTR key, VARIANT* id, VARIANT* description, VARIANT* table,
                             VARIANT* fields, VARIANT* orderBy, std::int32_t* istat) override
    {
        count("GetCIDInfoReport");
        const auto it = c_->customIndexes.find(text(key));
        *istat = -1;
        // istat is already -1 here, so a profile without a custom index is reported by that alone
        // and the output variants stay untouched.
        if (it == c_->customIndexes.end()) return win::S_OK;
        put(id, it->second.id);
        put(description, it->second.description);
        put(table, QStringLiteral("TABLE"));
        put(fields, QStringLiteral("A,B"));
        put(orderBy, QStringLiteral("A"));
        *istat = 0;
        return win::S_OK;
    }

private:
    // The first call of a member creates its entry at 0 before raising it, so calls holds only
    // members that were really called.
    void count(const char* member) { ++c_->calls[QString::fromLatin1(member)]; }
    // A group may name a member that is not among the profiles: it is still listed, with an empty
    // description. The names are compared exactly, case included.
    QString descriptionOf(const QString& profile) const
    {
        for (const auto& [name, description] : c_->profiles)
            if (name == profile) return description;
        return {};
    }
    // profile_ names the entry to hand out next, so the opening call and the Next calls can share
    // this method. At the end it stays put, and further calls go on answering -1.
    HRESULT nextProfile(VARIANT* name, VARIANT* description, std::int32_t* istat)
    {
        *istat = -1;
        if (profile_ >= profiles_.size()) return win::S_OK;
        put(name, profiles_[profile_].first);
        put(description, profiles_[profile_].second);
        ++profile_;
        *istat = 0;
        return win::S_OK;
    }
    // Reads the live list of groups, so a group the test takes away is gone from the next walk.
    HRESULT nextGroup(VARIANT* name, std::int32_t* istat)
    {
        *istat = -1;
        if (group_ >= c_->groups.size()) return win::S_OK;
        put(name, c_->groups[group_++].first);
        *istat = 0;
        return win::S_OK;
    }
    HRESULT nextVersion(VARIANT* version, std::int32_t* istat)
    {
        *istat = -1;
        // Once the oldest version is handed out version_ is -1, so each later call ends here.
        if (!versions_ || version_ < 0) return win::S_OK;
        auto catalog =
            com::makeObject<FakeCatalog>((*versions_)[static_cast<std::size_t>(version_)]);
        --version_;
        // Releases the version the caller's variant held from the call before; the type and
        // pointer may only be overwritten after that. The detached reference then belongs to the
        // caller.
        com::VariantClear(version);
        version->vt = com::VT_DISPATCH;
        version->pdispVal = catalog.template as<com::IDispatch>().detach();
        *istat = 0;
        return win::S_OK;
    }
    // Takes the position from the caller and keeps none, so one bounds check serves each list of
    // plain names. A position past the end answers -1.
    static HRESULT names(const std::vector<QString>& list, std::size_t at, VARIANT* name,
                         std::int32_t* istat)
    {
        *istat = -1;
        if (at >= list.size()) return win::S_OK;
        put(name, list[at]);
        *istat = 0;
        return win::S_OK;
    }
    static HRESULT pairs(const std::vector<std::pair<QString, QString>>& list, std::size_t at,
                         VARIANT* first, VARIANT* second, std::int32_t* istat)
    {
        *istat = -1;
        if (at >= list.size()) return win::S_OK;
        put(first, list[at].first);
        put(second, list[at].second);
        *istat = 0;
        return win::S_OK;
    }

    std::shared_ptr<Catalogue> c_;
    std::vector<std::pair<QString, QString>> profiles_;
    std::size_t profile_ = 0;
    std::size_t group_ = 0;
    // Points into the catalogue's map, not at a copy. Adding other reports leaves it valid, but
    // the entry must not be erased during a walk.
    const std::vector<CatalogueVersion>* versions_ = nullptr;
    std::ptrdiff_t version_ = -1;
    // Unlike profile_ and group_, which name the entry to come, this position and the four below
    // name the entry last asked for.
    std::size_t master_ = 0;
    std::size_t import_ = 0;
    std::size_t user_ = 0;
    std::size_t security_ = 0;
    std::size_t supervisor_ = 0;
};

} // namespace

// Looks the member up without creating it, so asking about a call that was not made leaves calls
// empty for tests that check just that.
int Catalogue::callsOf(const char* member) const
{
    const auto it = calls.find(QString::fromLatin1(member));
    return it == calls.end() ? 0 : it->second;
}

int Catalogue::listCalls() const
{
    int total = 0;
    for (const auto& [member, n] : calls)
        total += n;
    return total;
}

com::ComPtr<qvlink::IClient> makeCatalogueClient(std::shared_ptr<Catalogue> catalogue)
{
    return com::makeObject<CatalogueClient>(std::move(catalogue)).template as<qvlink::IClient>();
}

// Version 120, for example, gets the date 20240120 and the size 120000; the times and the report
// date keep their defaults. The dates are only growing numbers, not days of a calendar: version 5
// gets 20240005. A count of 0 gives an empty list.
std::vector<CatalogueVersion> versionsUpTo(int count)
{
    std::vector<CatalogueVersion> list;
    for (int i = 1; i <= count; ++i) {
        CatalogueVersion v;
        v.number = i;
        v.catalogDate = QString::number(20240000 + i);
        v.fileSize = i * 1000;
        list.push_back(v);
    }
    return list;
}

} // namespace desk::test
