#pragma once
// The server keeps no version of a record: a dialog stores a whole record or a whole list
// as it read it when it opened, which would silently undo whatever another client stored in
// between. So just before such a store the dialog reads what the server holds now and
// compares three states: as loaded, as edited here, as stored now. Values this dialog did not
// change take the server's; values it changed take its own; a value both changed, to
// different ends, is a clash the user decides, shown which values they are. A re-read that
// fails is an error: the store does not go ahead on a guess.
#include "desk/server/FailureBox.h"
#include "desk/server/ReadFault.h"
#include "platform/ui/MessageBox.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace desk {

// One value of a record as a store compares it; `key` is what the user knows it by ("Phone",
// "Field AMOUNT"), and a key missing from a record is a state of its own (an entry added or
// removed), so a list of entries is merged as a record of them.
struct StoredValue {
    QString key;
    QString value;
    bool operator==(const StoredValue&) const = default;
};
using StoredValues = std::vector<StoredValue>;

[[nodiscard]] const QString* valueOf(const StoredValues& values, const QString& key);
// Replaces the key's value, or adds it at the end.
void setValue(StoredValues& values, const QString& key, const QString& value);

enum class Clash {
    KeepStored, // a value both changed keeps the server's
    TakeEdited, // it takes this dialog's
};

struct RecordMerge {
    StoredValues merged;          // what the store sends
    QStringList changedElsewhere; // keys the server changed since the dialog loaded
    QStringList clashes;          // keys both changed, to different values
};

// The three-way comparing. The result keeps the server's order, with the keys only this
// dialog added after them in its order.
[[nodiscard]] RecordMerge mergeRecord(const StoredValues& loaded, const StoredValues& edited,
                                      const StoredValues& onServer, Clash clash);

// A list of names compared so: the server's list, less what this dialog removed, with what it
// added at the end (trailing blanks aside, as the server pads names).
[[nodiscard]] QStringList mergeMembers(const QStringList& loaded, const QStringList& edited,
                                       const QStringList& onServer);

// Shows a box and answers its button; dialogs pass one over themselves, tests a script.
using Ask = std::function<int(const ui::MessageBoxRequest&)>;
[[nodiscard]] Ask askingOver(QWidget* owner);

// The question when both changed the same values, `what` naming the object ("The user
// CLERK"): Yes stores this dialog's values for them, No keeps the other user's (and stores
// this dialog's other changes, which it says only when `otherChanges`), Cancel stores nothing.
[[nodiscard]] ui::MessageBoxRequest clashQuestion(const QString& what, const QStringList& clashes,
                                                  bool otherChanges);

// What to store: the merge, after asking when values clash; nothing when the user cancelled.
[[nodiscard]] std::optional<StoredValues> valuesToStore(const StoredValues& loaded,
                                                        const StoredValues& edited,
                                                        const StoredValues& onServer,
                                                        const QString& what, const Ask& ask);

// The box when the server's record could not be read again before a store: nothing was
// stored. `failure` is why the read brought no answer, when that is known; `route` the
// connections the read went over, a lost one reported as every window reports it.
[[nodiscard]] ui::MessageBoxRequest rereadFailure(const QString& what, CallRoute route,
                                                  const ReadFault& failure = {});
// The same box in its parts.
[[nodiscard]] FailureParts rereadFailureOf(const QString& what, CallRoute route,
                                           const ReadFault& failure = {});

} // namespace desk
