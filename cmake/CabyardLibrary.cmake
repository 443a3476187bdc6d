# cabyard_library(NAME DEPENDS a b ...): one library per top folder, made of every
# .cpp below it, so adding a file never means editing a list.
function(cabyard_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${CABYARD_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} cabyard_thirdparty)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS} cabyard_thirdparty)
  endif()
endfunction()

# cabyard_tests(NAME FOLDER dir [TIMEOUT seconds] DEPENDS libs...): one gtest program per tests/ folder, each test
# its own ctest entry. tests/support/TestEnvironment.cpp gives every program its environment
# (no display, no sound device, the shipped assets, a throwaway home), so running a test program
# by hand behaves as under ctest.
function(cabyard_tests name)
  cmake_parse_arguments(ARG "" "FOLDER;TIMEOUT" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_FOLDER}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_compile_options(${name} PRIVATE ${CABYARD_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    CABYARD_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CABYARD_TEST_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} cabyard_test_support GTest::gtest GTest::gmock)
  if(ARG_TIMEOUT)
    # Longer than ctest's default for the whole-game runs of this program.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endfunction()
