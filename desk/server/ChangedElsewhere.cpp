/*
 * Merges what a dialog loaded, what the user made of it and what the server holds now, so that a
 * store does not undo another user's change unasked. mergeRecord compares the three key by key,
 * and mergeMembers does the same for lists of names. valuesToStore runs the record merge, asks
 * through the given Ask only when both sides changed a value differently, and returns what to
 * store or nothing. The last two functions word the failure when the record could not be read
 * again.
 */
#include "desk/server/ChangedElsewhere.h"

#include "desk/common/BareName.h"

#include <algorithm>

namespace desk {

// Null means the key is absent, which differs from a key held with an empty value. The pointer
// leads into the given list, so adding to that list can leave it dangling.
const QString* valueOf(const StoredValues& values, const QString& key)
{
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const StoredValue& v) { return v.key == key; });
    return it == values.end() ? nullptr : &it->value;
}

void setValue(StoredValues& values, const QString& key, const QString& value)
{
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const StoredValue& v) { return v.key == key; });
    if (it == values.end())
        values.push_back({key, value});
    else
        it->value = value;
}

namespace {

// A value or its absence, compared as one state.
using State = std::optional<QString>;

// Copies the value, so that an absent key and an empty value compare as different states.
State stateOf(const StoredValues& values, const QString& key)
{
    const QString* found = valueOf(values, key);
    return found ? State(*found) : std::nullopt;
}

} // namespace

// Keys come out in the server's order, then those only the edit has; keys found only in the loaded
// record are still visited, so that their removal is noticed.
RecordMerge mergeRecord(const StoredValues& loaded, const StoredValues& edited,
                        const StoredValues& onServer, Clash clash)
{
    RecordMerge out;
    QStringList keys;
    for (const StoredValues* record : {&onServer, &edited, &loaded})
        for (const StoredValue& v : *record)
            if (!keys.contains(v.key)) keys << v.key;
    for (const QString& key : keys) {
        const State was = stateOf(loaded, key);
        const State mine = stateOf(edited, key);
        const State theirs = stateOf(onServer, key);
        if (theirs != was) out.changedElsewhere << key;
        // The server's state stands unless this dialog changed the key, so another user's change
        // to an untouched value survives.
        State kept = theirs;
        if (mine != was) {
            // Loaded "A", edited "B": a server value of "C" clashes, "B" does not because both
            // sides agree, and "A" does not because only this dialog changed it.
            const bool clashes = theirs != was && theirs != mine;
            if (clashes) out.clashes << key;
            if (!clashes || clash == Clash::TakeEdited) kept = mine;
        }
        // A key whose winning state is absent is left out, which is how a removal carries through.
        if (kept) out.merged.push_back({key, *kept});
    }
    return out;
}

// Loaded A, B; edited A, C; on the server A, B, D: the result is A, D, C. B goes because the edit
// removed it, and C is added at the end. A name that the edit merely kept and another user removed
// stays removed. Names are compared and returned in their bare form, without duplicates.
QStringList mergeMembers(const QStringList& loaded, const QStringList& edited,
                         const QStringList& onServer)
{
    const auto bare = [](const QStringList& names) {
        QStringList out;
        for (const QString& name : names)
            out << bareName(name);
        return out;
    };
    const QStringList was = bare(loaded);
    const QStringList mine = bare(edited);
    QStringList out;
    for (const QString& name : bare(onServer))
        if (!(was.contains(name) && !mine.contains(name)) && !out.contains(name)) out << name;
    for (const QString& name : mine)
        if (!was.contains(name) && !out.contains(name)) out << name;
    return out;
}

Ask askingOver(QWidget* owner)
{
    // The owner is held as a plain pointer, so the returned function must not be called after that
    // widget is gone.
    return [owner](const ui::MessageBoxRequest& box) {
        return ui::MsgBox(box.text, box.style, box.title, owner);
    };
}

ui::MessageBoxRequest clashQuestion(const QString& what, const QStringList& clashes,
                                    bool otherChanges)
{
    // No says it stores this dialog's other changes only where there are some to store.
    return {what +
                QStringLiteral(" has been changed on the server by another user since this "
                               "dialog opened, and both changed the same values: ") +
                clashes.join(QStringLiteral(", ")) +
                QStringLiteral(".\r\n\r\nYes: store the values shown here for them.\r\nNo: keep "
                               "the other user's values for them") +
                (otherChanges ? QStringLiteral(" (your other changes are stored).")
                              : QStringLiteral("; nothing else was changed here.")) +
                QStringLiteral("\r\nCancel: store nothing."),
            ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3, QString()};
}

std::optional<StoredValues> valuesToStore(const StoredValues& loaded, const StoredValues& edited,
                                          const StoredValues& onServer, const QString& what,
                                          const Ask& ask)
{
    RecordMerge merge = mergeRecord(loaded, edited, onServer, Clash::KeepStored);
    // Without a clash the merge already holds both sides' changes, and the user is not asked.
    if (merge.clashes.isEmpty()) return std::move(merge.merged);
    // The keys this dialog changed are those "changed elsewhere" when its record is the other.
    bool otherChanges = false;
    for (const QString& key :
         mergeRecord(loaded, loaded, edited, Clash::KeepStored).changedElsewhere)
        otherChanges = otherChanges || !merge.clashes.contains(key);
    switch (ask(clashQuestion(what, merge.clashes, otherChanges))) {
    // The first merge kept the server's values for the clashes, so Yes merges again with the
    // edited ones winning.
    case ui::vbYes: return mergeRecord(loaded, edited, onServer, Clash::TakeEdited).merged;
    case ui::vbNo: return std::move(merge.merged);
    // Cancel and any unexpected answer give nothing, which the caller must tell apart from an
    // empty record.
    default: return std::nullopt;
    }
}

ui::MessageBoxRequest rereadFailure(const QString& what, CallRoute route, const ReadFault& failure)
{
    return failureRequest(rereadFailureOf(what, route, failure));
}

FailureParts rereadFailureOf(const QString& what, CallRoute route, const ReadFault& fault)
{
    QString text = what + QStringLiteral(" could not be read again from the server, so it "
                                         "cannot be told whether another user has changed it "
                                         "since this dialog opened. Nothing was stored.");
    // The library's words go where the lost connection does not explain them, as in every box.
    ReadFault shown = fault;
    // Works on a copy: a failure with nothing to say on this route is dropped before the text is
    // made, and the caller's fault stays as it was.
    if (shown.failure && failureSaid(*shown.failure, route).isEmpty()) shown.failure.reset();
    // The cause, when there is one, goes ahead of the statement that nothing was stored.
    if (const QString failure = shown.text(); !failure.isEmpty())
        text = failure + QStringLiteral("\r\n\r\n") + text;
    return failureOf(text, route, ui::vbExclamation);
}

} // namespace desk
