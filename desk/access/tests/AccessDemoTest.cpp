#include "desk/access/tests/AccessDemoTest.h"

namespace desk::test {

QStringList namesOf(const QListWidget& list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.item(row)->text();
    return names;
}

void select(QListWidget& list, const QStringList& names)
{
    for (int row = 0; row < list.count(); ++row)
        list.item(row)->setSelected(names.contains(list.item(row)->text()));
}

} // namespace desk::test
