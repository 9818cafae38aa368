# cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch> -P CheckNumberReadersRefuse.cmake
#
# Plants loose readers of a typed number in a window's code, each in a small tree of its own,
# and runs the number reader check on each: it has to fail, naming the file. A row whose file
# holds another count fails too; the same trees with their rows, or without the reader, pass.
cmake_minimum_required(VERSION 3.25)

set(CHECK_SCRIPT CheckNumberReaders.cmake)
set(CHECK_NAME "number reader check")
include(${SOURCE_DIR}/cmake/PlantedTrees.cmake)

set(table cmake/NumberReaders.cmake)
function(plant name rows path content)
  plant_tree(${name} ${table} "set(QV_NUMBER_READERS ${rows})"
             "desk/common/NumberBox.cpp=int read() { return text.toInt(); }" "${path}=${content}")
endfunction()

plant(qt "" desk/profiles/frmOverlayLogic.cpp "    const int x = ui_->edtX->text().toInt();")
expect_refused(qt "desk/profiles/frmOverlayLogic.cpp")
plant(spaced "" desk/logon/frmPortsLogic.cpp "    const double port = text.trimmed().toDouble (&ok);")
expect_refused(spaced "desk/logon/frmPortsLogic.cpp")
plant(clib "" desk/users/frmUserLogic.cpp "    level = std::atoi(text.toLatin1().constData());")
expect_refused(clib "desk/users/frmUserLogic.cpp")
plant(leading "" desk/profiles/frmArchiveLogic.h "    return leadingNumber(typed) == 2.0;")
expect_refused(leading "desk/profiles/frmArchiveLogic.h")
plant(recounted "\"desk/users/frmUserLogic.cpp 1: a stored level\"" desk/users/frmUserLogic.cpp
      "    a = s.toInt();\n    b = edtLevel->text().toInt();")
expect_refused(recounted "desk/users/frmUserLogic.cpp: 2 number readers where the table says 1")
plant(gone "\"desk/users/frmUserLogic.cpp 1: a stored level\"" desk/users/frmUserLogic.cpp
      "    a = 1;")
expect_refused(gone "desk/users/frmUserLogic.cpp: 0 number readers where the table says 1")

plant(listed "\"desk/users/frmUserLogic.cpp 1: a stored level\"" desk/users/frmUserLogic.cpp
      "    a = s.toInt();")
expect_passed(listed)
plant(boxed "" desk/profiles/frmOverlayLogic.cpp
      "    // a comment may name text.toInt()\n    const BoxNumber x = box.read(text, range);")
expect_passed(boxed)
plant(tested "" desk/profiles/tests/OverlayTest.cpp "    EXPECT_EQ(text.toInt(), 2);")
expect_passed(tested)
