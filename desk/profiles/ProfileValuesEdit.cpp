/*
 * Keeps two records of a profile's values, as last read and as the profile holds them now, so that
 * needless writes can be skipped and earlier ones undone. A read fills both records, an accepted
 * write changes only the second, and giveBack writes where they differ.
 */
#include "desk/profiles/ProfileValuesEdit.h"

namespace desk {

namespace {

template <class Member, class Value, class Values, class Read>
ServerValue<Value> readInto(Values& values, Member member, Read read)
{
    ServerValue<Value> got = read();
    if (got.answered()) {
        // A repeated read replaces the loaded value too, so reading after a write makes the
        // written value the one giveBack restores.
        values.loaded[member] = got.value();
        values.inProfile[member] = got.value();
    }
    return got;
}

template <class Member, class Value, class Values, class Write>
ServerResult writeFrom(Values& values, Member member, const Value& value, Write write)
{
    ServerResult written = write();
    // A refused write leaves the record alone, so writeIfOther will try the same value again.
    if (written.answered()) values.inProfile[member] = value;
    return written;
}

} // namespace

void ProfileValuesEdit::setProfile(ReportProfileHandle profile)
{
    profile_ = std::move(profile);
    // The records describe one profile object and would mislead writeIfOther and giveBack about
    // another.
    numbers_ = {};
    texts_ = {};
}

ServerValue<std::int32_t> ProfileValuesEdit::read(ProfileNumber number)
{
    return readInto<ProfileNumber, std::int32_t>(
        numbers_, number, [&] { return readProfileNumber(profile_, number); });
}

ServerValue<QString> ProfileValuesEdit::read(ProfileText text)
{
    return readInto<ProfileText, QString>(texts_, text,
                                          [&] { return readProfileText(profile_, text); });
}

ServerResult ProfileValuesEdit::write(ProfileNumber number, std::int32_t value)
{
    return writeFrom(numbers_, number, value,
                     [&] { return writeProfileNumber(profile_, number, value); });
}

ServerResult ProfileValuesEdit::write(ProfileText text, const QString& value)
{
    return writeFrom(texts_, text, value, [&] { return writeProfileText(profile_, text, value); });
}

ServerResult ProfileValuesEdit::writeIfOther(ProfileNumber number, std::int32_t value)
{
    // A value neither read nor written yet has no entry and is written. With 5 on record, 5
    // succeeds without a write and 7 is written.
    const auto held = numbers_.inProfile.find(number);
    if (held != numbers_.inProfile.end() && held->second == value) return ServerResult{win::S_OK};
    return write(number, value);
}

ServerResult ProfileValuesEdit::writeIfOther(ProfileText text, const QString& value)
{
    const auto held = texts_.inProfile.find(text);
    if (held != texts_.inProfile.end() && held->second == value) return ServerResult{win::S_OK};
    return write(text, value);
}

ServerResult ProfileValuesEdit::giveBack()
{
    FirstFailure writes;
    // Values written but never read have no loaded entry and stay as written. The writes change
    // only inProfile, so the map being walked stays untouched.
    for (const auto& [number, value] : numbers_.loaded)
        if (numbers_.inProfile[number] != value) writes.add(write(number, value));
    for (const auto& [text, value] : texts_.loaded)
        if (texts_.inProfile[text] != value) writes.add(write(text, value));
    return writes.take();
}

} // namespace desk
