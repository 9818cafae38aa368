/*
 * Checks a layout's text fields by comparing whole byte strings. The bytes written with every text
 * empty serve as the base, and filled texts are laid over it at their slots' offsets to give the
 * expected bytes, so numbers and padding come from the writer itself. Each field in turn is then
 * made too long while the others stay filled. Layouts with a reader are also read back, with and
 * without terminators.
 */
#include "qvlink/core/tests/FieldWidths.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

namespace qvtest {

namespace {

// Neighbouring fields get different letters, so a text that runs on shows in the bytes.
char letterFor(std::size_t i)
{
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return kLetters[i % kLetters.size()];
}

// The longest text the field carries whole.
std::size_t carried(const TextSlot& slot)
{
    // With a width of 9, Cut and Refused carry 8 characters and Chars carries 9. The subtraction
    // is unsigned, so a width of 0 is valid only for Chars.
    return slot.fit == Fit::Chars ? slot.width : slot.width - 1;
}

// `base` with text i written over each of its slot's places.
std::string overlay(std::string base, const std::vector<TextSlot>& slots,
                    const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (const std::size_t at : slots[i].at) {
            // std::string::replace would lengthen the string, or throw when the offset itself is
            // past the end, so a misplaced slot is reported by name instead.
            if (at + texts[i].size() > base.size()) {
                ADD_FAILURE() << slots[i].name << " at " << at << " lies past the " << base.size()
                              << " bytes written";
                continue;
            }
            base.replace(at, texts[i].size(), texts[i]);
        }
    return base;
}

void expectReadBack(const TextLayout& layout, std::string_view bytes, const Texts& texts,
                    const char* what)
{
    const auto back = layout.read(bytes);
    ASSERT_TRUE(back) << what << ": the bytes do not decode";
    ASSERT_EQ(back->size(), layout.slots.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TextSlot& slot = layout.slots[i];
        // A readWidth of 0 makes substr give an empty text; when unset, the full width applies.
        const std::size_t width = slot.readWidth.value_or(slot.width);
        EXPECT_EQ((*back)[i], texts[i].substr(0, width)) << what << ": " << slot.name;
    }
}

} // namespace

void expectTextWidths(const TextLayout& layout)
{
    SCOPED_TRACE(layout.name);
    const std::size_t n = layout.slots.size();

    const auto base = layout.write(Texts(n));
    ASSERT_TRUE(base) << "refused with every text empty";

    Texts fitting(n);
    for (std::size_t i = 0; i < n; ++i)
        fitting[i] = std::string(carried(layout.slots[i]), letterFor(i));
    const std::string expected = overlay(*base, layout.slots, fitting);

    const auto full = layout.write(fitting);
    ASSERT_TRUE(full) << "refused although every text fits its field";
    ASSERT_BYTES_EQ(expected, *full);

    for (std::size_t i = 0; i < n; ++i) {
        const TextSlot& slot = layout.slots[i];
        // One extra character takes the terminator's place, or in a Chars field the next byte;
        // forty reach well beyond it.
        for (const std::size_t extra : {1u, 40u}) {
            SCOPED_TRACE(std::string(slot.name) + " +" + std::to_string(extra));
            Texts texts = fitting;
            texts[i].append(extra, letterFor(i));
            const auto out = layout.write(texts);
            if (slot.fit == Fit::Refused) {
                EXPECT_FALSE(out) << "a text too long for its field was not refused";
            } else {
                ASSERT_TRUE(out) << "a text to be cut was refused";
                // The extra characters repeat the field's own letter, so cutting them off must
                // give exactly the bytes of the fitting texts.
                EXPECT_BYTES_EQ(expected, *out);
            }
        }
    }

    if (!layout.read) return;
    Texts unread = fitting;
    for (std::size_t i = 0; i < n; ++i)
        if (layout.slots[i].readWidth == 0u) unread[i].clear();
    expectReadBack(layout, expected, unread, "texts that fit");

    // Every field filled to its end without a terminator.
    Texts brim(n);
    // A field of width 9 gets 9 letters here, one more than the writer would put there, so only
    // the reader's own limit can stop it.
    for (std::size_t i = 0; i < n; ++i)
        brim[i] = layout.slots[i].readWidth == 0u
                      ? std::string()
                      : std::string(layout.slots[i].width, letterFor(i));
    expectReadBack(layout, overlay(*base, layout.slots, brim), brim, "fields without terminator");
}

void expectVariableTextLimits(const VariableText& text)
{
    SCOPED_TRACE(text.name);
    const std::string fits(text.limit, 'Q');
    const auto whole = text.write(fits);
    ASSERT_TRUE(whole) << "a text of " << text.limit << " characters was refused";
    // The terminator is part of the searched text, so a missing one fails.
    EXPECT_NE(whole->find(fits + '\0'), std::string::npos) << hexDump(*whole);
    for (const std::size_t extra : {1u, 40u}) {
        const auto out = text.write(std::string(text.limit + extra, 'Q'));
        if (text.fit == Fit::Refused) {
            EXPECT_FALSE(out) << "+" << extra << " was not refused";
        } else {
            ASSERT_TRUE(out) << "+" << extra << " was refused";
            EXPECT_BYTES_EQ(*whole, *out);
        }
    }
}

} // namespace qvtest
