# kr_library(NAME DIRS dir... DEPS target...): one static library from every .cpp/.h under the
# given source folders (picked up automatically, so adding a file needs no CMake edit).
function(kr_library name)
  cmake_parse_arguments(KR "" "TIMEOUT" "DIRS;DEPS" ${ARGN})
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
  # Kept for the include-direction check (kr_write_include_rules).
  set_property(GLOBAL APPEND PROPERTY KR_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY KR_DIRS_${name} ${KR_DIRS})
  set_property(GLOBAL PROPERTY KR_DEPS_${name} ${KR_DEPS})
endfunction()

# kr_write_include_rules(FILE): for every library's folder, the folders its sources may include
# (its own and those of the libraries it uses, directly or not).
function(kr_write_include_rules file)
  get_property(libraries GLOBAL PROPERTY KR_LIBRARIES)
  set(text "")
  foreach(lib IN LISTS libraries)
    set(pending ${lib})
    set(reached "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST reached)
        continue()
      endif()
      list(APPEND reached ${current})
      get_property(deps GLOBAL PROPERTY KR_DEPS_${current})
      foreach(dep IN LISTS deps)
        if(dep IN_LIST libraries)
          list(APPEND pending ${dep})
        endif()
      endforeach()
    endwhile()
    set(allowed "")
    foreach(r IN LISTS reached)
      get_property(dirs GLOBAL PROPERTY KR_DIRS_${r})
      list(APPEND allowed ${dirs})
    endforeach()
    list(JOIN allowed " " allowed)
    get_property(own GLOBAL PROPERTY KR_DIRS_${lib})
    foreach(dir IN LISTS own)
      string(APPEND text "dir ${dir} ${allowed}\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# kr_test(NAME DIRS dir... DEPS target... [TIMEOUT s] [SHARDS n]): one GoogleTest executable from
# every .cpp under the given test folders, registered with CTest as n shards (4 unless given); each
# shard writes its cases to test-results/.
function(kr_test name)
  cmake_parse_arguments(KR "" "TIMEOUT;SHARDS" "DIRS;DEPS" ${ARGN})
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
  if(KR_SHARDS)
    set(shards ${KR_SHARDS})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}_${i} COMMAND ${name})
    set_tests_properties(${name}_${i} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;KR_SOURCE_DIR=${CMAKE_SOURCE_DIR};KR_TEST_TEMPLATES=${CMAKE_BINARY_DIR}/test-templates;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i};GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/test-results/${name}_${i}.xml")
    if(KR_TIMEOUT)
      set_tests_properties(${name}_${i} PROPERTIES TIMEOUT ${KR_TIMEOUT})
    endif()
  endforeach()
endfunction()

# Precompiled headers (KR_PCH): the Qt, standard-library and GoogleTest headers nearly every source
# reads (over half of a source's parse time), parsed once per family of targets instead of once
# per source. Each family's first target precompiles them; the others, built after it with the
# same compile options, use its file.
set(KR_PCH_CORE <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QDateTime>
    <QRegularExpression> <QFile> <QFileInfo> <QDir> <QCoreApplication>
    <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <vector>)
set(KR_PCH_WIDGETS ${KR_PCH_CORE} <QWidget> <QApplication> <QGuiApplication> <QScreen> <QDialog>
    <QPushButton> <QAction> <QKeyEvent> <QVBoxLayout> <QHBoxLayout> <QLabel> <QTabWidget>)
set(KR_PCH_TESTS ${KR_PCH_WIDGETS} <QTest> <gtest/gtest.h>)

# kr_precompile_headers(TARGET [HEADERS header...] [REUSE target...]): precompiles HEADERS for
# TARGET and lets the REUSE targets, which depend on TARGET, include its precompiled file (without
# HEADERS, TARGET's own earlier list).
function(kr_precompile_headers target)
  if(NOT KR_PCH)
    return()
  endif()
  cmake_parse_arguments(KR "" "" "HEADERS;REUSE" ${ARGN})
  if(KR_HEADERS)
    target_precompile_headers(${target} PRIVATE ${KR_HEADERS})
  endif()
  foreach(other IN LISTS KR_REUSE)
    target_precompile_headers(${other} REUSE_FROM ${target})
  endforeach()
endfunction()
