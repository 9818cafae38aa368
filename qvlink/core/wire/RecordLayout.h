/*
 * Moves a record's plain fields between its members and the wire, driven by tables of offsets and
 * member pointers. readFields and writeFields walk a table and hand each entry to readField or
 * writeField, where the member's type picks the overload and so the number of bytes. A table has a
 * single T, so a record with both texts and integers needs a table for each member type.
 */
#pragma once
// Records with many plain fields describe their layout once, as a table of
// {offset, width, member}, and read and write it with the helpers below.
#include "qvlink/core/wire/WireReader.h"
#include "qvlink/core/wire/WireWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvlink {

template <class Record, class T> struct FieldAt {
    std::size_t offset;
    std::size_t width; // the text field's width; integers take their own
    T Record::*member;
};

inline void readField(WireReader& r, std::size_t at, std::size_t width, std::string& v)
{
    v = r.text(at, width);
}
inline void readField(WireReader& r, std::size_t at, std::size_t, std::int32_t& v)
{
    v = r.i32(at);
}
inline void readField(WireReader& r, std::size_t at, std::size_t, std::uint32_t& v)
{
    v = r.u32(at);
}
inline void readField(WireReader& r, std::size_t at, std::size_t, std::uint16_t& v)
{
    v = r.u16(at);
}
inline void readField(WireReader& r, std::size_t at, std::size_t, std::int16_t& v)
{
    v = r.i16(at);
}

inline void writeField(WireWriter& w, std::size_t at, std::size_t width, const std::string& v)
{
    w.text(at, width, v);
}
inline void writeField(WireWriter& w, std::size_t at, std::size_t, std::int32_t v)
{
    w.i32(at, v);
}
inline void writeField(WireWriter& w, std::size_t at, std::size_t, std::uint32_t v)
{
    w.u32(at, v);
}
inline void writeField(WireWriter& w, std::size_t at, std::size_t, std::uint16_t v)
{
    w.u16(at, v);
}
inline void writeField(WireWriter& w, std::size_t at, std::size_t, std::int16_t v)
{
    w.i16(at, v);
}

// Entry offsets count from `at`: with `at` 100, an entry at offset 4 is read from byte 104. A read
// that does not fit leaves zero or "" in the member and the loop goes on, so check r.ok() before
// using `rec`.
template <class Record, class T, std::size_t N>
void readFields(WireReader& r, std::size_t at, Record& rec, const FieldAt<Record, T> (&table)[N])
{
    for (const auto& f : table)
        readField(r, at + f.offset, f.width, rec.*f.member);
}

template <class Record, class T, std::size_t N>
void writeFields(WireWriter& w, std::size_t at, const Record& rec,
                 const FieldAt<Record, T> (&table)[N])
{
    for (const auto& f : table)
        writeField(w, at + f.offset, f.width, rec.*f.member);
}

} // namespace qvlink
