#pragma once
// QvLink's type library reaches only the code that may call QvLink's objects: QvLink itself,
// a program's one gateway to it, and tests. Such a target links qvlink_type_library, which
// defines the mark below; anywhere else an include stops the build, so that a window cannot
// call the library past its program's gateway.
#ifndef QVLINK_TYPE_LIBRARY_USER
#error                                                                                             \
    "QvLink's type library is for QvLink, a program's gateway and tests: link qvlink_type_library"
#endif
