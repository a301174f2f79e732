# Shared build settings and helpers for the project's libraries, tests and benchmarks.

set(KELMORA_WARNINGS -Wall -Wextra)
if(KELMORA_WERROR)
  list(APPEND KELMORA_WARNINGS -Werror)
endif()
add_compile_options(${KELMORA_WARNINGS})

if(KELMORA_SANITIZE)
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san} -O1 -g)
  add_link_options(${_san})
endif()

set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

set(KELMORA_EXPORTED_LIBRARIES "" CACHE INTERNAL "")

# Sources of a library are the .cpp and .h files of its folders, so adding a file needs no edit here.
function(kelmora_glob_sources out)
  set(result "")
  foreach(dir IN LISTS ARGN)
    # Headers are listed too, so AUTOMOC rescans when a Q_OBJECT header is added.
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp" "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Versioned shared library with install rules, a CMake package config and a pkg-config file.
#   kelmora_add_library(NAME <n> SOURCES ... HEADER_DIRS ... PC_REQUIRES "..." PC_LIBS "...")
# PC_LIBS are libraries without a pkg-config file of their own that users of the headers link.
function(kelmora_add_library)
  cmake_parse_arguments(A "" "NAME;PC_REQUIRES;PC_LIBS;DESCRIPTION" "SOURCES;HEADER_DIRS" ${ARGN})
  add_library(${A_NAME} SHARED ${A_SOURCES})
  set_target_properties(${A_NAME} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
  target_include_directories(${A_NAME} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kelmora>)
  install(TARGETS ${A_NAME} EXPORT KelmoraTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  foreach(dir IN LISTS A_HEADER_DIRS)
    install(DIRECTORY "${PROJECT_SOURCE_DIR}/${dir}/"
      DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/kelmora/${dir}"
      FILES_MATCHING PATTERN "*.h"
      PATTERN "detail" EXCLUDE
      PATTERN "*_p.h" EXCLUDE)
  endforeach()
  set(PC_NAME ${A_NAME})
  set(PC_DESCRIPTION "${A_DESCRIPTION}")
  set(PC_REQUIRES "${A_PC_REQUIRES}")
  set(PC_LIBS "${A_PC_LIBS}")
  # The prefix is found from where the file is installed, so `cmake --install --prefix` holds.
  file(RELATIVE_PATH PC_PREFIX_FROM_FILE "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
  string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_FILE "${PC_PREFIX_FROM_FILE}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/library.pc.in" "${PROJECT_BINARY_DIR}/pkgconfig/${A_NAME}.pc" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/pkgconfig/${A_NAME}.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
  set(PACKAGE_NAME ${A_NAME})
  configure_file("${PROJECT_SOURCE_DIR}/cmake/LibraryConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/cmake/${A_NAME}Config.cmake" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/cmake/${A_NAME}Config.cmake"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/${A_NAME}")
  set(KELMORA_EXPORTED_LIBRARIES ${KELMORA_EXPORTED_LIBRARIES} ${A_NAME} CACHE INTERNAL "")
endfunction()

function(kelmora_install_package_files)
  if(KELMORA_EXPORTED_LIBRARIES)
    install(EXPORT KelmoraTargets NAMESPACE Kelmora::
      DESTINATION "${CMAKE_INSTALL_LIBDIR}/cmake/KelmoraTargets")
  endif()
endfunction()

# One test binary per library area: every .cpp below tests/<area>, with the resource files
# (.qrc) found there.
function(kelmora_add_test_binary)
  cmake_parse_arguments(A "" "NAME;AREA" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${A_AREA}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${A_AREA}/*.qrc")
  add_executable(${A_NAME} ${srcs} ${resources})
  target_link_libraries(${A_NAME} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${KELMORA_TEST_ENVIRONMENT}")
endfunction()
