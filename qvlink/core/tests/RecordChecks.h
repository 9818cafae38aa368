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

// A record decoded from `from` comes back the same from a trip through its wire form. The
// trip starts from the record's first encoding, since what was decoded may hold what the
// wire form cannot carry back (a text that fills its field is written one shorter, with
// its terminator): those bytes decode to a record that encodes to the same bytes again
// and decodes to an equal record. A field read from one place and written to another
// changes the bytes on the way.
template <class Record> void expectStableTrip(const Record& record, const std::string& from)
{
    const std::string once = encoded(record);
    Record first;
    qvlink::WireReader r1(once);
    ASSERT_TRUE(first.decode(r1)) << "decoded from " << qvtest::hexDump(from);
    const std::string twice = encoded(first);
    ASSERT_EQ(qvtest::hexDump(twice), qvtest::hexDump(once))
        << "decoded from " << qvtest::hexDump(from);
    Record second;
    qvlink::WireReader r2(twice);
    ASSERT_TRUE(second.decode(r2));
    ASSERT_TRUE(second == first) << "decoded from " << qvtest::hexDump(from);
}

// Decodes random buffers, truncations of `valid` and copies of `valid` with random bytes
// changed. A record that decodes must survive a trip through its wire form unchanged
// (expectStableTrip), so a field read or written at the wrong place fails here even
// without a sanitizer; it is then handed to `use` (which builds the classes made from it).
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
            ASSERT_NO_FATAL_FAILURE(expectStableTrip(record, buf));
            use(record);
        }
    }
}

} // namespace qvtest
