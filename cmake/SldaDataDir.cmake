# The shipped files (help, forms) lie in SLDA_DATA_DIR below the prefix. slda-setup finds them
# from its own place through SLDA_DATA_RELATIVE, so an installed tree works wherever it is
# unpacked; the build tree holds the same place beside its bin/ as SLDA_BUILD_DATA_DIR.
set(SLDA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/soldara95)
file(RELATIVE_PATH SLDA_DATA_RELATIVE ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/soldara95)
cmake_path(APPEND CMAKE_RUNTIME_OUTPUT_DIRECTORY ${SLDA_DATA_RELATIVE}
           OUTPUT_VARIABLE SLDA_BUILD_DATA_DIR)
cmake_path(NORMAL_PATH SLDA_BUILD_DATA_DIR)
cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${SLDA_BUILD_DATA_DIR} NORMALIZE data_dir_in_build_tree)
if(NOT data_dir_in_build_tree)
    message(FATAL_ERROR "The data directory ${CMAKE_INSTALL_FULL_DATADIR} must lie beside the "
                        "program directory ${CMAKE_INSTALL_FULL_BINDIR} under one prefix.")
endif()

# Installs the regular files of the source directory dir into SLDA_DATA_DIR/dir and links the
# build tree's copy of that place to dir; a missing or empty dir ships nothing.
function(slda_ship_files dir)
    file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
    if(files)
        install(FILES ${files} DESTINATION ${SLDA_DATA_DIR}/${dir})
    endif()
    file(MAKE_DIRECTORY ${SLDA_BUILD_DATA_DIR})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${SLDA_BUILD_DATA_DIR}/${dir} SYMBOLIC)
endfunction()
