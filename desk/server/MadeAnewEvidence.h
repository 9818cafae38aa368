#pragma once
// What tells a record made anew under the key of the one a dialog loaded, for a kind whose
// server keeps nothing that does (no number it gives each record, no time it was made): the
// parts a client gives a record when it makes it (a description, its members, the fields it
// reads). The server's record is taken for another when none of the parts the loaded record
// held keeps anything of it; a part the loaded record left empty tells nothing. A change of
// only some of them is another client's edit, which the store weighs as such.
#include "desk/server/ChangedElsewhere.h"
#include "desk/server/RecordKind.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace desk {

struct IdentityPart {
    QString caption;    // as the question names it: "description", "members"
    QStringList loaded; // its items in the record the dialog loaded
    QStringList held;   // in the server's record now
};

// One value of each record as a part.
[[nodiscard]] IdentityPart valuePart(const QString& caption, const StoredValues& loaded,
                                     const StoredValues& held, const QString& key);

// The question when the server's record may be another made anew under the key, for a kind
// that asks (`yes`: what Yes then does); nothing when a part of the loaded record remains.
[[nodiscard]] std::optional<ui::MessageBoxRequest>
madeAnewByParts(const QString& what, const std::vector<IdentityPart>& parts, MadeAnew yes);

} // namespace desk
