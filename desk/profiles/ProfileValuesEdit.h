#pragma once
// The values of a profile object that one dialog edits, as the dialog loaded them and as the
// profile holds them now. An OK refused part way leaves the dialog open with some values
// written; Cancel then gives the profile back what it had when the dialog loaded.
#include "desk/server/ProfileMembers.h"

#include <QString>

#include <cstdint>
#include <map>

namespace desk {

class ProfileValuesEdit {
public:
    void setProfile(ReportProfileHandle profile);

    // Reads a value; one that was read counts as loaded.
    [[nodiscard]] ServerValue<std::int32_t> read(ProfileNumber number);
    [[nodiscard]] ServerValue<QString> read(ProfileText text);
    [[nodiscard]] ServerResult write(ProfileNumber number, std::int32_t value);
    [[nodiscard]] ServerResult write(ProfileText text, const QString& value);
    // Writes the value only where the profile holds another now (as read or last written).
    [[nodiscard]] ServerResult writeIfOther(ProfileNumber number, std::int32_t value);
    [[nodiscard]] ServerResult writeIfOther(ProfileText text, const QString& value);
    // Writes back each loaded value the profile no longer holds; the first write it refused
    // (those after it are written all the same).
    [[nodiscard]] ServerResult giveBack();

private:
    template <class Member, class Value> struct Values {
        std::map<Member, Value> loaded;    // as the dialog loaded them
        std::map<Member, Value> inProfile; // as the profile holds them now
    };

    ReportProfileHandle profile_;
    Values<ProfileNumber, std::int32_t> numbers_;
    Values<ProfileText, QString> texts_;
};

} // namespace desk
