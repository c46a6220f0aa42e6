# cmake -DDIR=<folder> [-DALLOW=<prefix>[;<prefix>...]] -P includecheck.cmake
# Fails, naming each offender, when a file under DIR includes anything but the C++ standard
# library and the headers under the prefixes of ALLOW (default "engine/"): the engine is plain
# C++ that any front end can link, and the build's include roots cannot see a relative path or
# a system folder. With ALLOW=engine/rules/ it checks that the rules see nothing of the
# searches or notation; with ALLOW "engine/;session/" that the game session sees no window.
cmake_minimum_required(VERSION 3.25)
if(NOT DIR)
  message(FATAL_ERROR "usage: cmake -DDIR=<folder> -P includecheck.cmake")
endif()

set(standard_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution expected filesystem format forward_list fstream functional
  future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale
  map memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept
  stop_token streambuf string string_view syncstream system_error thread tuple type_traits
  typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)

if(NOT ALLOW)
  set(ALLOW "engine/")
endif()
get_filename_component(DIR ${DIR} ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${DIR} ${DIR}/*.h ${DIR}/*.cpp)
list(SORT files)
set(offenders "")
foreach(file ${files})
  file(STRINGS ${DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(header ${CMAKE_MATCH_1})
      set(allowed FALSE)
      foreach(prefix ${ALLOW})
        string(FIND "${header}" "${prefix}" at)
        if(at EQUAL 0)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed OR header MATCHES "\\.\\.")
        list(APPEND offenders "${file}: \"${header}\"")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]*)>")
      set(header ${CMAKE_MATCH_1})
      if(NOT header IN_LIST standard_headers)
        list(APPEND offenders "${file}: <${header}>")
      endif()
    else()
      list(APPEND offenders "${file}: ${line}")
    endif()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n  " report)
  list(JOIN ALLOW " and " allowedText)
  message(FATAL_ERROR "includes from outside the standard library and ${allowedText}:\n  ${report}")
endif()
list(LENGTH files count)
list(JOIN ALLOW " and " allowedText)
message(STATUS "${count} files include only the standard library and ${allowedText}")
