#pragma once
// The Help item that ends every pop-up menu: the help topic of the menu's kind for the
// authority level of the user logged on to the current server.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

// The context number of a pop-up menu's Help item at a level (0: not logged on); none for
// an item that is no such Help item.
[[nodiscard]] std::optional<std::int32_t> HelpContextOf(const QString& helpItem, bool loggedOn,
                                                        std::int16_t level);
// The names of every such Help item.
[[nodiscard]] std::vector<QString> HelpItems();

} // namespace desk
