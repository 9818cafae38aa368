#pragma once
// The descriptions one server listed for its report profiles, by the profile's name without
// regard to case. A list arrives in the server's order, which is the order kept here: taking
// in the whole list of a server of many profiles is then a move, and a later list (a
// refresh, or one group's profiles) joins in one pass over both.
#include <QString>

#include <vector>

namespace desk {

class ProfileDescriptionList {
public:
    struct Entry {
        QString name;
        QString description;
    };

    // A name listed again gets the description listed now; names not listed now keep theirs.
    void take(std::vector<Entry> listed);
    void set(const QString& name, const QString& description);
    // Empty when the name was never listed.
    [[nodiscard]] QString find(const QString& name) const;

private:
    std::vector<Entry> entries_; // ordered by name without regard to case, one entry a name
};

} // namespace desk
