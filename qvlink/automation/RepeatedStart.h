#pragma once
// A batch asked for from the last entry a member holds may or may not begin with that
// entry again, as servers differ; a first entry equal to the last one held is dropped, so
// that no entry is returned twice and a batch holding only the repeat brings nothing.
#include <vector>

namespace qvlink {

template <class T, class Key, class KeyOf>
void dropRepeatedStart(std::vector<T>& batch, const Key& lastKept, KeyOf keyOf)
{
    if (!batch.empty() && keyOf(batch.front()) == lastKept) batch.erase(batch.begin());
}

} // namespace qvlink
