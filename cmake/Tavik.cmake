# Every test of a program, each run apart under CTest. In the sanitizer build
# the address sanitizer is told not to guess where a loaded library's dynamic
# thread-local block starts: it reads that from a header this C library no
# longer writes, now and then reads garbage there, and its leak check crashes
# at exit after the test has passed. Such blocks belong to the GL and sound
# drivers, whose leaks are not looked for anyway. The programs the tests start
# (the editor, the player) inherit it.
function(tavik_discover_tests name)
  include(GoogleTest)
  set(environment)
  if(TAVIK_SANITIZE)
    set(environment PROPERTIES ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${environment})
endfunction()

# One test program per test source, so that layers and subsystems build and
# fail apart. Every test runs under CTest through GoogleTest discovery.
# NO_MAIN: the given libraries define main (the editor's window tests).
# OWN_DISPLAY: the named programs (ALL: every one) run each test on an X
# server of its own. On the display the suite shares, another test's window
# may lie over theirs: what is read back from the server is not theirs, and a
# GL canvas mapped under another window gets no first paint.
function(tavik_add_tests dir)
  cmake_parse_arguments(ARG "NO_MAIN" "" "LIBS;OWN_DISPLAY" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    if(ARG_NO_MAIN) # the libraries bring their own main
      target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest)
    else()
      target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE TAVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(name IN_LIST ARG_OWN_DISPLAY OR "ALL" IN_LIST ARG_OWN_DISPLAY)
      set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/own-display)
    endif()
    tavik_discover_tests(${name})
  endforeach()
endfunction()
