/*
 * Maps the name of a pop-up menu's Help item to a help context number through a fixed table with
 * one row per item. A lookup walks the rows in order and picks one of three numbers by authority
 * level, with a separate number for the server item when there is no logon. The list of item names
 * is read from the same table, so the two cannot disagree.
 */
#include "desk/mainwin/ContextHelp.h"

#include <array>

namespace desk {

namespace {

struct Topic {
    QString item;
    std::int32_t level1;
    std::int32_t level2;
    // Serves levels other than 1 and 2, level 0 included.
    std::int32_t other;
};

const std::array<Topic, 19>& topics()
{
    // The count stands here and in the return type, and both must grow with a new row.
    static const std::array<Topic, 19> table{{
        {QStringLiteral("mnuNetworkHelp"), 900, 900, 900},
        {QStringLiteral("mnuServerHelp"), 905, 906, 907},
        {QStringLiteral("mnuAllReportsHelp"), 910, 911, 912},
        {QStringLiteral("mnuReportGroupsHelp"), 915, 916, 917},
        {QStringLiteral("mnuGroupHelp"), 920, 921, 922},
        {QStringLiteral("mnuReportHelp"), 925, 926, 927},
        {QStringLiteral("mnuMasterIndexesHelp"), 930, 931, 932},
        {QStringLiteral("mnuCustomIndexHelp"), 930, 931, 932},
        {QStringLiteral("mnuImportProfilesHelp"), 935, 936, 937},
        {QStringLiteral("mnuUsersHelp"), 940, 941, 942},
        {QStringLiteral("mnuVersionHelp"), 950, 951, 952},
        {QStringLiteral("mnuMasterIndexHelp"), 955, 956, 957},
        {QStringLiteral("mnuCustomIndexHelp2"), 955, 956, 957},
        {QStringLiteral("mnuImportProfileHelp"), 960, 961, 962},
        {QStringLiteral("mnuUserHelp"), 965, 966, 967},
        {QStringLiteral("mnuPageAccessGroupTreeHelp"), 501, 501, 501},
        {QStringLiteral("mnuPageAccessGroupHelp"), 970, 971, 972},
        {QStringLiteral("mnuUserAccessGroupTreeHelp"), 511, 511, 511},
        {QStringLiteral("mnuUserAccessGroupHelp"), 973, 973, 973},
    }};
    return table;
}

constexpr std::int32_t kServerNotLoggedOn = 904;

} // namespace

std::optional<std::int32_t> HelpContextOf(const QString& helpItem, bool loggedOn,
                                          std::int16_t level)
{
    for (const Topic& topic : topics()) {
        if (topic.item.compare(helpItem, Qt::CaseInsensitive) != 0) continue;
        // Tested before the level, so without a logon mnuServerHelp gives 904 at whatever level is
        // passed.
        if (topic.item == QLatin1String("mnuServerHelp") && !loggedOn) return kServerNotLoggedOn;
        // For mnuUserHelp, level 1 gives 965, level 2 gives 966 and level 3 gives 967.
        return level == 1 ? topic.level1 : level == 2 ? topic.level2 : topic.other;
    }
    return std::nullopt;
}

std::vector<QString> HelpItems()
{
    std::vector<QString> names;
    for (const Topic& topic : topics())
        names.push_back(topic.item);
    return names;
}

} // namespace desk
