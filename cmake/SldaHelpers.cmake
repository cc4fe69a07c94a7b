# Warnings for every target of the project.
function(slda_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# add_slda_library(NAME SOURCES ... [LIBS ...] [PUBLIC_LIBS ...])
function(add_slda_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    add_library(slda::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} PUBLIC ${ARG_PUBLIC_LIBS})
    slda_warnings(${name})
endfunction()

# add_slda_test(NAME SOURCES ... [LIBS ...]) - one GoogleTest executable run as one CTest
# entry, with a fixed locale, the offscreen Qt platform and the path of the built programs.
function(add_slda_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    slda_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 900
        ENVIRONMENT "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;SLDA_BIN_DIR=${PROJECT_BINARY_DIR}/bin")
endfunction()

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
