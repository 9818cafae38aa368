#pragma once
// The two session requests that save export templates: a whole template (request 98) and
// a user's template list for one report profile (request 158). They are the client
// library's `CQuivClient::InsertExportTemplate` and
// `CQuivClient::InsertUserExportTemplateList`; a build of the client library without them
// sends nothing here, and the saving members answer that they failed.
#include "qvlink/core/records/CQuivExpTempInfo.h"
#include "qvlink/core/records/CQuivExportTemplate.h"
#include "qvlink/core/session/CQuivClient.h"

#include <concepts>
#include <string>
#include <vector>

namespace qvlink {

template <class Session>
concept SavesExportTemplates = requires(Session& s, const CQuivExportTemplate& t)
{
    {
        s.InsertExportTemplate(t)
        } -> std::convertible_to<int>;
};

template <class Session>
concept SavesUserTemplateLists = requires(Session& s, const std::string& text,
                                          const std::vector<CQuivExpTempInfo>& list)
{
    {
        s.InsertUserExportTemplateList(text, text, list)
        } -> std::convertible_to<int>;
};

// 1 when the server took the template, else 0.
template <class Session = CQuivClient>
[[nodiscard]] int saveExportTemplate(Session& session, const CQuivExportTemplate& exportTemplate)
{
    if constexpr (SavesExportTemplates<Session>)
        return session.InsertExportTemplate(exportTemplate);
    else
        return 0;
}

// 1 when the server replaced the user's list for the profile with `list`, else 0.
template <class Session = CQuivClient>
[[nodiscard]] int saveUserTemplateList(Session& session, const std::string& userId,
                                       const std::string& profile,
                                       const std::vector<CQuivExpTempInfo>& list)
{
    if constexpr (SavesUserTemplateLists<Session>)
        return session.InsertUserExportTemplateList(userId, profile, list);
    else
        return 0;
}

} // namespace qvlink
