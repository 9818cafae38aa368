#pragma once
// What the table tests over one window family's dialogs share: the logic classes of the
// family's folder that have no row, so that a dialog added later cannot miss the table, and
// a test name made from a row's name.
#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

namespace desk::test {

// The logic classes (`*Logic.h`) of `folder` that no row names. A row names its logic class
// by that class's name alone, or followed by " (" and what the row tries of it.
inline QStringList logicClassesWithoutARow(const QString& folder, std::span<const char* const> rows)
{
    QStringList missing;
    const QStringList logic = QDir(folder).entryList({QStringLiteral("*Logic.h")}, QDir::Files);
    for (QString file : logic) {
        file.chop(static_cast<qsizetype>(std::char_traits<char>::length("Logic.h")));
        const bool named = std::any_of(rows.begin(), rows.end(), [&](const char* row) {
            const QString name = QString::fromLatin1(row);
            return name == file || name.startsWith(file + QStringLiteral(" ("));
        });
        if (!named) missing << file;
    }
    return missing;
}

// A row's name with everything but letters and digits left out, as a test's name.
inline std::string rowTestName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name;
    for (const char* c = info.param; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

} // namespace desk::test
