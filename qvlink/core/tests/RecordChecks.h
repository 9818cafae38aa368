#pragma once
// Checks shared by the wire record tests: a record decoded from hand-built bytes encodes
// back to the same bytes, and every shorter buffer fails without reading past its end.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include "testing/HexBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace qvtest {

// Decodes `bytes` (at offset 0), encodes the result into a fresh writer and expects the
// same bytes back; returns the record for checking its fields.
template <class Record> Record decodeReencode(const std::string& bytes)
{
    Record record;
    qvlink::WireReader r(bytes);
    EXPECT_TRUE(record.decode(r));
    EXPECT_TRUE(r.ok());
    qvlink::WireWriter w;
    record.encode(w);
    EXPECT_BYTES_EQ(bytes, w.data());
    return record;
}

// Every prefix shorter than `bytes` fails the decode and the reader.
template <class Record> void expectEveryTruncationFails(const std::string& bytes)
{
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::string cut = bytes.substr(0, n); // own buffer, so ASan sees an overrun
        qvlink::WireReader r(cut);
        Record record;
        EXPECT_FALSE(record.decode(r)) << "decoded from " << n << " of " << bytes.size();
        EXPECT_FALSE(r.ok()) << n;
    }
}

// The record encoded alone.
template <class Record> std::string encoded(const Record& record)
{
    qvlink::WireWriter w;
    record.encode(w);
    return w.take();
}

// Decodes random buffers, truncations of `valid` and copies of `valid` with random bytes
// changed; only the absence of crashes and sanitizer findings is checked, and that a
// record that decodes also encodes and can be handed to `use` (which builds the classes
// made from it).
template <class Record, class Use = void (*)(const Record&)>
void fuzzDecode(
    const std::string& valid, unsigned seed, int iterations, Use use = [](const Record&) {})
{
    std::mt19937 rng(seed);
    auto byte = [&] { return static_cast<char>(rng() & 0xFF); };
    for (int i = 0; i < iterations; ++i) {
        std::string buf;
        switch (i % 3) {
        case 0: {
            buf.resize(rng() % (valid.size() * 2 + 8));
            for (auto& c : buf)
                c = byte();
            break;
        }
        case 1: buf = valid.substr(0, rng() % (valid.size() + 1)); break;
        default: {
            buf = valid;
            const int changes = 1 + static_cast<int>(rng() % 8);
            for (int k = 0; k < changes && !buf.empty(); ++k)
                buf[rng() % buf.size()] = byte();
            if (rng() % 2) buf.resize(rng() % (buf.size() + 1));
            break;
        }
        }
        qvlink::WireReader r(buf);
        Record record;
        if (record.decode(r)) {
            ASSERT_TRUE(r.ok());
            (void)encoded(record);
            use(record);
        }
    }
}

} // namespace qvtest
