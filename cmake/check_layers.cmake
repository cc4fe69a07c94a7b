# Fails when a source file of the program includes from a layer above its own.
#   cmake -DSOURCE_DIR=<root> -DWIDGET_DIRS=<dir|dir...> -P check_layers.cmake
# WIDGET_DIRS: the include directories of Qt's widget classes, separated by "|".
# Each layer is a directory; the longest directory that holds a file decides its layer. A layer
# may include from the directories it lists and not from those it denies (a denial is more
# specific than the permission it narrows). NO_QT: no Qt header at all; NO_WIDGETS: no header of
# WIDGET_DIRS; NO_FILES: no file-stream or file-system header. A header named *intern.h may only
# be included from its own directory.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
string(REPLACE "|" ";" WIDGET_DIRS "${WIDGET_DIRS}")

set(program_dirs engine platform qz_lib resources tools printing shell assistant documents tests
    bench)
# The platform parts that know no windows.
set(headless_platform platform/codec/ platform/files/ platform/meldung/ platform/profile/
    platform/recman/)

set(layers)
# layer(DIR ALLOW dir... [DENY dir...] [NO_QT] [NO_WIDGETS] [NO_FILES])
macro(layer dir)
    cmake_parse_arguments(L "NO_QT;NO_WIDGETS;NO_FILES" "" "ALLOW;DENY" ${ARGN})
    list(APPEND layers ${dir})
    set(allow_${dir} ${L_ALLOW})
    set(deny_${dir} ${L_DENY})
    set(no_qt_${dir} ${L_NO_QT})
    set(no_widgets_${dir} ${L_NO_WIDGETS})
    set(no_files_${dir} ${L_NO_FILES})
endmacro()

# The string table and the number headers lie at the bottom; the pictures are drawn with widgets.
layer(resources/ ALLOW resources/ DENY resources/pictures/ NO_WIDGETS)
layer(resources/pictures/ ALLOW resources/ platform/)
layer(engine/ ALLOW engine/ resources/ DENY resources/pictures/ NO_QT NO_FILES)
foreach(dir IN LISTS headless_platform)
    layer(${dir} ALLOW ${headless_platform} resources/ DENY resources/pictures/ NO_WIDGETS)
endforeach()
layer(platform/ ALLOW platform/ resources/ DENY resources/pictures/)
layer(qz_lib/ ALLOW qz_lib/ engine/ ${headless_platform} resources/ DENY resources/pictures/
      NO_WIDGETS)
layer(tools/ ALLOW tools/ qz_lib/ engine/ ${headless_platform} resources/
      DENY resources/pictures/ NO_WIDGETS)
# The print engine runs without windows; its user interface lies in a sub-layer of its own,
# which sits on the dialog base; neither the engine nor the dialog base knows it.
layer(printing/ ALLOW printing/ qz_lib/ engine/ ${headless_platform} resources/
      DENY resources/pictures/ printing/ui/ NO_WIDGETS)
layer(printing/ui/ ALLOW printing/ shell/dialogs/ qz_lib/ engine/ platform/ resources/)
layer(shell/dialogs/ ALLOW shell/dialogs/ printing/ qz_lib/ engine/ platform/ resources/
      DENY printing/ui/)
layer(assistant/ ALLOW assistant/ shell/dialogs/ qz_lib/ engine/ platform/ resources/)
layer(documents/ ALLOW documents/ assistant/ shell/dialogs/ printing/ qz_lib/ engine/ platform/
      resources/)
layer(shell/ ALLOW shell/ documents/ assistant/ printing/ qz_lib/ engine/ platform/ resources/)

# The longest entry of candidates that path starts with, in result (empty when none).
function(longest_prefix path candidates result)
    set(best "")
    string(LENGTH "" best_length)
    foreach(candidate IN LISTS ${candidates})
        string(LENGTH "${candidate}" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL candidate AND length GREATER best_length)
            set(best "${candidate}")
            set(best_length ${length})
        endif()
    endforeach()
    set(${result} "${best}" PARENT_SCOPE)
endfunction()

function(is_widget_header header result)
    set(found FALSE)
    if(header MATCHES "^Qt(Widgets|PrintSupport)/")
        set(found TRUE)
    endif()
    foreach(dir IN LISTS WIDGET_DIRS)
        if(EXISTS "${dir}/${header}" AND NOT IS_DIRECTORY "${dir}/${header}")
            set(found TRUE)
        endif()
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# The reason why file (in layer) may not include target, or empty.
function(program_include_refusal file layer target result)
    set(refusal "")
    string(REGEX MATCH "^[^/]+" top "${target}")
    get_filename_component(target_dir "${target}" DIRECTORY)
    get_filename_component(file_dir "${file}" DIRECTORY)
    if(target MATCHES "intern\\.h$" AND NOT target_dir STREQUAL file_dir)
        set(refusal "a header internal to ${target_dir}/")
    elseif(top IN_LIST program_dirs)
        set(allowed ${allow_${layer}})
        set(denied ${deny_${layer}})
        longest_prefix("${target}" allowed permitted)
        longest_prefix("${target}" denied refused)
        string(LENGTH "${permitted}" permitted_length)
        string(LENGTH "${refused}" refused_length)
        if(NOT permitted OR refused_length GREATER permitted_length)
            set(refusal "${layer} may not use it")
        endif()
    endif()
    set(${result} "${refusal}" PARENT_SCOPE)
endfunction()

function(system_include_refusal layer header result)
    set(refusal "")
    if(no_qt_${layer} AND header MATCHES "^Qt|^Q[A-Z]")
        set(refusal "${layer} uses no Qt")
    elseif(no_files_${layer} AND header MATCHES "^(fstream|filesystem)$")
        set(refusal "${layer} touches no files")
    elseif(no_widgets_${layer})
        is_widget_header("${header}" widget)
        if(widget)
            set(refusal "${layer} uses no widgets")
        endif()
    endif()
    set(${result} "${refusal}" PARENT_SCOPE)
endfunction()

set(violations 0)
set(files)
foreach(top IN LISTS program_dirs)
    if(NOT top STREQUAL "tests" AND NOT top STREQUAL "bench")
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h"
             "${SOURCE_DIR}/${top}/*.cpp")
        list(APPEND files ${found})
    endif()
endforeach()

foreach(file IN LISTS files)
    longest_prefix("${file}" layers layer)
    if(NOT layer)
        message(SEND_ERROR "check_layers: ${file} lies in no layer")
        math(EXPR violations "${violations} + 1")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
        if(line MATCHES "[<\"]([^>\"]+)[>\"]")
            set(target "${CMAKE_MATCH_1}")
            if(line MATCHES "\"")
                program_include_refusal("${file}" "${layer}" "${target}" refusal)
            else()
                system_include_refusal("${layer}" "${target}" refusal)
            endif()
            if(refusal)
                message(SEND_ERROR "${file}: includes ${target}: ${refusal}")
                math(EXPR violations "${violations} + 1")
            endif()
        endif()
    endforeach()
endforeach()

list(LENGTH files checked)
if(violations GREATER 0)
    message(FATAL_ERROR "check_layers: ${violations} include(s) against the layers")
endif()
message(STATUS "check_layers: ${checked} files include only from their layer or below")
