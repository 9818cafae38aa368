#pragma once
// Field-width checks shared by the record and payload tests. Most fixtures use short texts,
// so a text field declared a byte too narrow or too wide would still decode and re-encode;
// these checks fill every text field of a layout to its width and past it, and look at
// every byte.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

// What a layout does with a text that does not fit its field.
enum class Fit {
    Cut,     // cut to the field's width less one, then the terminator
    Refused, // the whole payload is refused: nothing would be sent
    Chars,   // a character field without terminator: cut to the field's width
};

// One text field: where it lies (a text written to several places lists each), its width
// with the terminator, and what happens to a text too long for it. `readWidth` is how far
// the reader takes it (0: not read back at all).
struct TextSlot {
    const char* name;
    std::vector<std::size_t> at;
    std::size_t width;
    Fit fit = Fit::Cut;
    std::optional<std::size_t> readWidth = std::nullopt;
};

using Texts = std::vector<std::string>;

// A record or payload seen through its text fields: `write` gives the bytes with text i in
// slot i (nothing when the payload is refused); `read`, when the layout is read back from
// the wire, gives the text of each slot (nothing when the bytes do not decode).
struct TextLayout {
    const char* name;
    std::vector<TextSlot> slots;
    std::function<std::optional<std::string>(const Texts&)> write;
    std::function<std::optional<Texts>(std::string_view)> read = nullptr;
};

// Every text filled to its width lands at its offsets and nowhere else; one character past
// it, and forty, each field alone is cut or refused as its slot says, the other fields
// unchanged. A readable layout reads each text back, and a field filled to its end without
// a terminator reads whole without running on into the next.
void expectTextWidths(const TextLayout& layout);

// Builds a TextLayout over a record type: slot i is `members[i]` of the record.
template <class Record> struct MemberSlot {
    TextSlot slot;
    std::string Record::*member;
};

template <class Record>
TextLayout memberLayout(const char* name, std::vector<MemberSlot<Record>> members,
                        std::function<std::optional<std::string>(const Record&)> write,
                        std::function<std::optional<Record>(std::string_view)> read = nullptr)
{
    TextLayout layout{name, {}, nullptr, nullptr};
    for (const auto& m : members)
        layout.slots.push_back(m.slot);
    layout.write = [members, write](const Texts& texts) {
        Record record;
        for (std::size_t i = 0; i < members.size(); ++i)
            record.*(members[i].member) = texts[i];
        return write(record);
    };
    if (read)
        layout.read = [members, read](std::string_view bytes) -> std::optional<Texts> {
            const auto record = read(bytes);
            if (!record) return std::nullopt;
            Texts texts;
            for (const auto& m : members)
                texts.push_back((*record).*(m.member));
            return texts;
        };
    return layout;
}

// A wire record that encodes and decodes itself at offset 0.
template <class Record>
TextLayout recordLayout(const char* name, std::vector<MemberSlot<Record>> members)
{
    return memberLayout<Record>(
        name, std::move(members),
        [](const Record& record) -> std::optional<std::string> {
            qvlink::WireWriter w;
            record.encode(w);
            return w.take();
        },
        [](std::string_view bytes) -> std::optional<Record> {
            qvlink::WireReader r(bytes);
            Record record;
            if (!record.decode(r) || !r.ok()) return std::nullopt;
            return record;
        });
}

// A text in a variable payload (NUL-terminated texts back to back): `limit` characters are
// sent with their terminator; one more is cut to `limit` or refuses the payload.
struct VariableText {
    const char* name;
    std::size_t limit;
    Fit fit;
    std::function<std::optional<std::string>(const std::string&)> write;
};
void expectVariableTextLimits(const VariableText& text);

} // namespace qvtest
