#pragma once
// A version's catalogue date and time as the server listed them. The server numbers a
// profile's versions as they come and go (a version archived again in place takes the next
// free number, which a version moved away may just have freed), so by the time a command
// acts on a listed number it may belong to another version; the stamp says which version
// the list showed.
#include <QString>

namespace desk::versions {

struct VersionStamp {
    QString catalogDate;
    QString catalogTime;

    friend bool operator==(const VersionStamp&, const VersionStamp&) = default;
};

// The stamp as one text, date and time apart by one blank, however the lists pad them: a
// version record, a master index hit and a custom index script's column give the same
// version's stamp with different blanks around its parts.
[[nodiscard]] inline QString stampText(const VersionStamp& stamp)
{
    return (stamp.catalogDate + u' ' + stamp.catalogTime).simplified();
}

} // namespace desk::versions
