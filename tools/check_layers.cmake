# Fails when a source file includes a folder above its own layer, or when core/ includes anything
# but the standard library. Layers, lowest first: core storage platform res display net game app.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake   checks that tree
#   cmake -DSELF_TEST=ON -DWORK=<scratch dir> -P check_layers.cmake
#                                                       builds small trees with and without faults
#                                                       and fails unless exactly the faults are found
cmake_minimum_required(VERSION 3.25)

set(LAYERS core storage platform res display net game app)
# Folders that may use every layer; nothing in a layer may use them.
set(EXEMPT tests bench fuzz tools)

# The C++20 standard library and the C library headers it includes (<cstdio> and <stdio.h> alike).
set(STANDARD_HEADERS
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
  condition_variable coroutine deque exception execution expected filesystem format forward_list
  fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
  limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue
  random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
  sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread
  tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
  assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
  stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h)

# Appends one line per fault of the tree at root to the list named by out.
function(check_tree root out)
  set(faults)
  set(sources)
  foreach(layer IN LISTS LAYERS)
    file(GLOB_RECURSE found RELATIVE ${root} LIST_DIRECTORIES false ${root}/${layer}/*.h
         ${root}/${layer}/*.hpp ${root}/${layer}/*.c ${root}/${layer}/*.cpp ${root}/${layer}/*.inc)
    list(APPEND sources ${found})
  endforeach()
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    list(FIND LAYERS "${folder}" rank)
    get_filename_component(dir ${source} DIRECTORY)
    file(STRINGS ${root}/${source} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quoted "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      set(target "")
      if(quoted STREQUAL "\"")
        # "folder/name.h" is taken from the tree's root, "name.h" and "../x/name.h" from the file's
        # own folder.
        if(header MATCHES "/" AND NOT header MATCHES "^\\.")
          set(resolved "${header}")
        else()
          cmake_path(SET resolved NORMALIZE "${dir}/${header}")
        endif()
        if(resolved MATCHES "^\\.\\./" OR NOT resolved MATCHES "/")
          list(APPEND faults "${source}: ${header} lies outside the layers")
          continue()
        endif()
        string(REGEX MATCH "^[^/]+" target "${resolved}")
      endif()
      if(folder STREQUAL "core")
        if(quoted STREQUAL "\"" AND NOT target STREQUAL "core")
          list(APPEND faults "${source}: core/ uses only itself and the standard library, not ${header}")
          continue()
        endif()
        if(quoted STREQUAL "<")
          list(FIND STANDARD_HEADERS "${header}" known)
          if(known EQUAL -1)
            list(APPEND faults "${source}: core/ uses only the standard library, not <${header}>")
          endif()
          continue()
        endif()
      endif()
      if(target STREQUAL "")
        continue()  # a system or library header in a layer above core/
      endif()
      list(FIND LAYERS "${target}" target_rank)
      list(FIND EXEMPT "${target}" exempt)
      if(NOT exempt EQUAL -1)
        list(APPEND faults "${source}: ${header} is in ${target}/, which no layer may use")
      elseif(target_rank GREATER rank)
        list(APPEND faults "${source}: ${header} is in ${target}/, a layer above ${folder}/")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

if(SELF_TEST)
  if(NOT WORK)
    message(FATAL_ERROR "SELF_TEST needs WORK, a scratch folder")
  endif()
  set(tree ${WORK}/layers_self_test)
  file(REMOVE_RECURSE ${tree})
  # Each file: its path, its text, and the number of faults it holds.
  set(cases
    "core/fine.h|#include <vector>\n#include <cstdint>\n#include \"core/other.h\"\n#include \"other.h\"|0"
    "core/qt.cpp|#include <QString>|1"
    "core/posix.cpp|  #  include <sys/socket.h>|1"
    "core/up.h|#include \"platform/quit.h\"|1"
    "core/relative_up.cpp|#include \"../game/game_view.h\"|1"
    "core/library.h|#include \"png/png.h\"|1"
    "platform/fine.cpp|#include <QWidget>\n#include \"core/board_model.h\"|0"
    "display/up.cpp|#include \"net/connect_dlg.h\"\n#include \"res/game_resources.h\"|1"
    "net/circle.cpp|#include \"game/game_view.h\"|1"
    "game/fine.cpp|#include \"net/connect_dlg.h\"\n#include \"display/board_wnd.h\"|0"
    "app/tests.cpp|#include \"tests/support/fixture.h\"|1"
    "tests/anything.cpp|#include \"app/main_frame.h\"\n#include <QTest>|0")
  set(expected 0)
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 text)
    list(GET parts 2 count)
    string(REPLACE "\\n" "\n" text "${text}")
    file(WRITE ${tree}/${path} "// ${path}\n${text}\n")
    math(EXPR expected "${expected} + ${count}")
  endforeach()
  check_tree(${tree} faults)
  file(REMOVE_RECURSE ${tree})
  list(LENGTH faults found)
  list(JOIN faults "\n  " shown)
  if(NOT found EQUAL expected)
    message(FATAL_ERROR "the check found ${found} faults where ${expected} were planted:\n  ${shown}")
  endif()
  foreach(planted core/qt.cpp core/posix.cpp core/up.h core/relative_up.cpp core/library.h display/up.cpp
          net/circle.cpp app/tests.cpp)
    if(NOT shown MATCHES "${planted}:")
      message(FATAL_ERROR "the fault in ${planted} went unnoticed:\n  ${shown}")
    endif()
  endforeach()
  message(STATUS "all ${expected} planted faults found")
  return()
endif()

if(NOT ROOT)
  message(FATAL_ERROR "ROOT, the source tree to check, is not set")
endif()
check_tree(${ROOT} faults)
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "includes against the layers:\n  ${shown}")
endif()
message(STATUS "every include points down the layers")
