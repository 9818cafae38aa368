#pragma once
// Why no Client of the library could be made: the error number and description a box
// reports it with.
#include <QString>

#include <cstdint>

namespace desk {

struct ClientNotMade {
    std::int32_t number = 0;
    QString description;
};

} // namespace desk
