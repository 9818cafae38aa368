// The descriptions a server listed: a whole list taken in, a group's list joined to it, a
// name found without regard to case, the last listed description of a name kept.
#include "desk/mainwin/ProfileDescriptionList.h"

#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

using Entry = ProfileDescriptionList::Entry;

TEST(ProfileDescriptionList, ListsJoinAndTheLastListedDescriptionOfANameHolds)
{
    ProfileDescriptionList list;
    EXPECT_EQ(list.find("PAYROLL"), QString());

    list.take({{"INVOICE", "Invoices"}, {"PAYROLL", "Payroll"}, {"STOCK", "Stock"}});
    EXPECT_EQ(list.find("payroll"), "Payroll");
    EXPECT_EQ(list.find("Stock"), "Stock");
    EXPECT_EQ(list.find("STAFF"), QString());

    // A group's list: one known name with a new description, two new names (before the
    // first and between two), the others kept.
    list.take({{"ACCOUNTS", "Accounts"}, {"payroll", "Monthly payroll"}, {"SALES", "Sales"}});
    EXPECT_EQ(list.find("ACCOUNTS"), "Accounts");
    EXPECT_EQ(list.find("INVOICE"), "Invoices");
    EXPECT_EQ(list.find("PAYROLL"), "Monthly payroll");
    EXPECT_EQ(list.find("sales"), "Sales");
    EXPECT_EQ(list.find("STOCK"), "Stock");

    // Out of order, with one name twice: the later of the two holds.
    list.take({{"ZETA", "Zeta"}, {"beta", "first"}, {"ALPHA", "Alpha"}, {"BETA", "second"}});
    EXPECT_EQ(list.find("Beta"), "second");
    EXPECT_EQ(list.find("alpha"), "Alpha");
    EXPECT_EQ(list.find("zeta"), "Zeta");
    EXPECT_EQ(list.find("INVOICE"), "Invoices");

    list.set("invoice", "Sales invoices");
    list.set("DELTA", "Delta");
    EXPECT_EQ(list.find("INVOICE"), "Sales invoices");
    EXPECT_EQ(list.find("delta"), "Delta");
    EXPECT_EQ(list.find("BETA"), "second");
    EXPECT_EQ(list.find("ZETA"), "Zeta");
}

// A refresh lists the names kept again (taken over whole), or as many names of which one
// is new: the name no longer listed keeps its description.
TEST(ProfileDescriptionList, ARefreshOfTheSameNamesTakesItsDescriptionsAndASwappedNameKeepsTheOld)
{
    ProfileDescriptionList list;
    list.take({{"INVOICE", "Invoices"}, {"PAYROLL", "Payroll"}, {"STOCK", "Stock"}});
    list.take({{"invoice", "Sales invoices"}, {"PAYROLL", "Payroll"}, {"Stock", "Stock on hand"}});
    EXPECT_EQ(list.find("INVOICE"), "Sales invoices");
    EXPECT_EQ(list.find("stock"), "Stock on hand");
    EXPECT_EQ(list.find("payroll"), "Payroll");

    list.take({{"INVOICE", "Invoices"}, {"PAYROLL", "Payroll"}, {"SALES", "Sales"}});
    EXPECT_EQ(list.find("SALES"), "Sales");
    EXPECT_EQ(list.find("STOCK"), "Stock on hand");
    EXPECT_EQ(list.find("INVOICE"), "Invoices");
}

} // namespace
} // namespace desk
