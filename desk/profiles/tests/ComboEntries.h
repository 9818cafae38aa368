#pragma once
// The texts of a combo box's list, in order.
#include <QComboBox>
#include <QStringList>

namespace desk::test {

inline QStringList comboEntries(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

} // namespace desk::test
