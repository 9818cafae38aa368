#pragma once
// The kind tags of the server tree's nodes and of the list's rows, and the texts of the
// nodes the window makes itself. Tags, keys and texts compare without regard to case.
#include "platform/ui/CaselessText.h"

#include <QString>

namespace desk::kinds {

inline const QString Network = QStringLiteral("#:Network:#");
inline const QString Server = QStringLiteral("#:Server:#");
inline const QString AllReports = QStringLiteral("#:AllReports:#");
inline const QString ReportGroups = QStringLiteral("#:ReportGroups:#");
inline const QString MasterIndexTree = QStringLiteral("#:MasterIndexTree:#");
inline const QString CustomIndexTree = QStringLiteral("#:CustomIndexTree:#");
inline const QString ImportProfileTree = QStringLiteral("#:ImportProfileTree:#");
inline const QString UserTree = QStringLiteral("#:UserTree:#");
inline const QString CommandSecurity = QStringLiteral("#:CommandSecurity:#");
inline const QString GeneralDefaultCommand = QStringLiteral("#:GeneralDefaultCommand:#");
inline const QString ProfileDefaultCommand = QStringLiteral("#:ProfileDefaultCommand:#");
inline const QString UserDefaultCommand = QStringLiteral("#:UserDefaultCommand:#");
inline const QString UserProfileCommand = QStringLiteral("#:UserProfileCommand:#");
inline const QString SecurityGroups = QStringLiteral("#:SecurityGroups:#");
inline const QString PageAccessGroupsTree = QStringLiteral("#:PageAccessGroupsTree:#");
inline const QString UserAccessGroupsTree = QStringLiteral("#:UserAccessGroupsTree:#");
inline const QString Group = QStringLiteral("#:Group:#");
inline const QString Report = QStringLiteral("#:Report:#");
inline const QString RptProfile = QStringLiteral("#:RptProfile:#"); // in Report node keys only
inline const QString Dummy = QStringLiteral("#:Dummy:#");

// Kinds of list rows that no tree node has.
inline const QString Version = QStringLiteral("#:Version:#");
inline const QString MasterIndex = QStringLiteral("#:MasterIndex:#");
inline const QString CustomIndex = QStringLiteral("#:CustomIndex:#");
inline const QString ImportProfile = QStringLiteral("#:ImportProfile:#");
inline const QString User = QStringLiteral("#:User:#");
inline const QString PageAccessGroup = QStringLiteral("#:PageAccessGroup:#");
inline const QString UserAccessGroup = QStringLiteral("#:UserAccessGroup:#");

inline const QString NetworkText = QStringLiteral("Report Servers");
inline const QString DummyText = QStringLiteral("Dummy");

// The four command security entries under a server's Command Security node.
struct CommandEntry {
    const QString& tag;
    QString text;
};
inline const CommandEntry CommandEntries[] = {
    {GeneralDefaultCommand, QStringLiteral("General Default")},
    {ProfileDefaultCommand, QStringLiteral("Report Profile Default")},
    {UserDefaultCommand, QStringLiteral("User Default")},
    {UserProfileCommand, QStringLiteral("User / Report Profile Command Security")},
};

inline bool same(const QString& a, const QString& b)
{
    return ui::compareCaseless(a, b) == 0;
}

} // namespace desk::kinds
