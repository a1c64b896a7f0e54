# kr_library(NAME DIRS dir... DEPS target...): one static library from every .cpp/.h under the
# given source folders (picked up automatically, so adding a file needs no CMake edit).
function(kr_library name)
  cmake_parse_arguments(KR "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS KR_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A folder that holds nothing yet still gives a library, so dependents link.
    set(stub ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KR_DEPS})
endfunction()

# kr_test(NAME DIRS dir... DEPS target...): one GoogleTest executable from every .cpp under the
# given test folders, registered with CTest.
function(kr_test name)
  cmake_parse_arguments(KR "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS KR_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${KR_DEPS} kr_testsupport GTest::gtest GTest::gmock)
  # One CTest entry per shard rather than per test case: every process pays for Qt and the
  # sanitizer runtime at start, and a few shards keep both CI cores busy.
  set(shards 4)
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}_${i} COMMAND ${name})
    set_tests_properties(${name}_${i} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;KR_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
