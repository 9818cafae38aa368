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

// The form of a stamp's text: every digit as '9', every other character as it is. A stamp
// a custom index script wrote in a form of its own ("01/15/2024 8:30 AM") cannot be told
// from the server's by its characters, only by its form.
[[nodiscard]] inline QString stampForm(const QString& text)
{
    QString form = text;
    for (QChar& c : form)
        if (c.isDigit()) c = u'9';
    return form;
}

} // namespace desk::versions
