# tulvane_add_module(<target> FILE <name> SOURCES <files>...)
# A module the program loads the first time it needs it (src/modules): the
# shared library lib<name>.so, built next to the executable, which finds it
# there in the build tree, and installed in the program's private library
# folder. Only its two entry points are visible.
function(tulvane_add_module target)
    cmake_parse_arguments(M "" "FILE" "SOURCES" ${ARGN})
    add_library(${target} MODULE ${M_SOURCES})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${M_FILE}
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/src/app
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tulvane)
endfunction()
