#pragma once
// What the table tests over one window family's dialogs share: the logic classes of the
// family's folder that have no row (all of them, or those that store on the server), so that
// a dialog added later cannot miss the table, and a test name made from a row's name.
#include "desk/common/RecordStoreMembers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>

namespace desk::test {

// Whether a row names the logic class: by that class's name alone, or followed by " (" and
// what the row tries of it.
inline bool rowNames(const QString& logicClass, std::span<const char* const> rows)
{
    return std::any_of(rows.begin(), rows.end(), [&](const char* row) {
        const QString name = QString::fromLatin1(row);
        return name == logicClass || name.startsWith(logicClass + QStringLiteral(" ("));
    });
}

// The logic classes (`*Logic.h`) of `folder` that no row names.
inline QStringList logicClassesWithoutARow(const QString& folder, std::span<const char* const> rows)
{
    QStringList missing;
    const QStringList logic = QDir(folder).entryList({QStringLiteral("*Logic.h")}, QDir::Files);
    for (QString file : logic) {
        file.chop(static_cast<qsizetype>(std::char_traits<char>::length("Logic.h")));
        if (!rowNames(file, rows)) missing << file;
    }
    return missing;
}

// The stores desk/server makes for a dialog that are not named store...: a dialog's call of
// one stores on the server as a call of storeAction does.
inline constexpr std::string_view kGatewayStores[] = {
    "deleteSecurityIndex",   "deleteSecurityField", "deleteSecurityFieldValue",
    "deleteCommandSecurity", "moveSupervision",
};

// Whether a source stores on the server: through the record store or storeAction, through a
// store desk/server makes for it (each named store...: storeUserProfile, storeNewUser, or one
// of kGatewayStores), or by naming a store member itself (a file not yet on those gateways).
inline bool storesOnTheServer(const QString& code)
{
    static const QRegularExpression stores = [] {
        QStringList names;
        using Members = std::span<const std::string_view>;
        for (const Members list : {Members(kRecordEditMembers), Members(kStoreActionMembers)})
            for (const std::string_view entry : list)
                names << QString::fromLatin1(entry.substr(entry.find("::") + 2));
        names.removeDuplicates();
        QStringList gateway;
        for (const std::string_view store : kGatewayStores)
            gateway << QString::fromLatin1(store.data(), static_cast<qsizetype>(store.size()));
        return QRegularExpression(QStringLiteral("RecordStore<|\\bstore[A-Z]\\w*\\(|(->|::|\\.)(") +
                                  names.join(u'|') + QStringLiteral(")\\b|\\b(") +
                                  gateway.join(u'|') + QStringLiteral(")\\s*\\("));
    }();
    return stores.match(code).hasMatch();
}

// The dialogs of `folder` that store on the server, each named as its rows name it: by its
// logic class, or by the source that stores when that is no logic class's (a widget that
// stores itself, a helper shared by dialogs). A record store's kind is no dialog.
inline QStringList storingLogicClasses(const QString& folder)
{
    QStringList storing;
    const QStringList sources = QDir(folder).entryList({QStringLiteral("*.cpp")}, QDir::Files);
    for (QString file : sources) {
        if (file.startsWith(QLatin1String("RecordStore"))) continue;
        QFile source(folder + u'/' + file);
        if (!source.open(QIODevice::ReadOnly)) {
            storing << file + QStringLiteral(" (unreadable)");
            continue;
        }
        file.chop(static_cast<qsizetype>(std::char_traits<char>::length(".cpp")));
        if (file.endsWith(QLatin1String("Logic")))
            file.chop(static_cast<qsizetype>(std::char_traits<char>::length("Logic")));
        if (storesOnTheServer(QString::fromUtf8(source.readAll())) && !storing.contains(file))
            storing << file;
    }
    return storing;
}

// The storing logic classes no row names, and the rows naming a class that does not store
// (a row left behind, or a scan that no longer sees the stores), each said.
inline QStringList storeRowMismatches(const QString& folder, std::span<const char* const> rows)
{
    QStringList mismatches;
    const QStringList storing = storingLogicClasses(folder);
    for (const QString& logicClass : storing)
        if (!rowNames(logicClass, rows)) mismatches << logicClass + QStringLiteral(" has no row");
    for (const char* row : rows)
        if (!std::any_of(storing.begin(), storing.end(), [&](const QString& logicClass) {
                return rowNames(logicClass, std::span<const char* const>(&row, 1));
            }))
            mismatches << QString::fromLatin1(row) + QStringLiteral(" names no storing dialog");
    return mismatches;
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
