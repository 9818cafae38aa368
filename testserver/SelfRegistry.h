#pragma once
// The list that files add themselves to while the program starts (request families,
// catalogue sections). Made on first use, so the order in which files start up does not
// matter.
#include <vector>

namespace testserver {

template <class T> std::vector<T>& selfRegistered()
{
    static std::vector<T> list;
    return list;
}

} // namespace testserver
