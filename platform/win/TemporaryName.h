#pragma once
// The name of a temporary made beside a file it will replace or claim: ".<name>.XXXXXX" in
// the file's folder, for mkstemp to fill in. A file name may have 255 bytes: a name that
// leaves too little room for the dot and the suffix is cut, and the cut is marked with a
// hash of the whole name, so that the temporaries of two long names that begin alike stay
// apart, and the temporary still lies beside its file on the same file system.
#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// The longest file name a folder takes, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// The part of the file name `name` that a temporary's name holds when `reserved` more bytes
// must follow it within kMaxFileNameBytes: all of it when it fits, else its beginning
// (cut where a UTF-8 character begins), "~" and eight hex digits of a hash of all of it.
[[nodiscard]] std::string temporaryStem(std::string_view name, std::size_t reserved);

// The mkstemp template for a temporary beside `target`: the target's folder, ".", the
// stem of its name, `tag` and ".XXXXXX".
[[nodiscard]] std::string temporaryTemplate(std::string_view target, std::string_view tag = {});

} // namespace win
