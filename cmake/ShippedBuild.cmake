# Compiler and linker options of the program as it is shipped (the Release
# build, which the Debian package uses). Debug, sanitizer and fuzz builds keep
# the compiler's defaults.
#
# The program spends its time starting up, waiting for the pupil and drawing
# through Qt; -O2 keeps the code smaller than -O3, so that less of it has to be
# read from disk and mapped at start-up. Each function and datum gets its own
# section, so that the linker drops what nothing uses and can put the code that
# runs before the first picture together.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TULVANE_SANITIZE AND NOT TULVANE_FUZZ)
    set(TULVANE_SHIPPED_BUILD ON)
else()
    set(TULVANE_SHIPPED_BUILD OFF)
endif()

if(TULVANE_SHIPPED_BUILD)
    string(REGEX REPLACE "(^| )-O3( |$)" "\\1-O2\\2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(LINKER:-O1 LINKER:--gc-sections LINKER:--as-needed)

    # The code that runs before the first picture, put together: the list of
    # its functions is written by tools/startup-order from a run of the
    # program and committed. LLVM's linker (lld) reads it and lays out the
    # rest as usual; a stale list only costs time, as names it does not find
    # are passed over.
    set(TULVANE_STARTUP_SYMBOLS ${PROJECT_SOURCE_DIR}/cmake/startup-symbols.txt)
    include(CheckCXXSourceCompiles)
    file(WRITE ${CMAKE_BINARY_DIR}/CMakeFiles/empty-symbol-order.txt "")
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld
        LINKER:--symbol-ordering-file=${CMAKE_BINARY_DIR}/CMakeFiles/empty-symbol-order.txt
        LINKER:--no-warn-symbol-ordering)
    check_cxx_source_compiles("int main() { return 0; }" TULVANE_HAVE_LLD_ORDERING)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

# Called for the executable once its target exists.
function(tulvane_order_startup_code target)
    if(TULVANE_SHIPPED_BUILD AND TULVANE_HAVE_LLD_ORDERING AND EXISTS ${TULVANE_STARTUP_SYMBOLS})
        target_link_options(${target} PRIVATE -fuse-ld=lld
                            LINKER:--symbol-ordering-file=${TULVANE_STARTUP_SYMBOLS}
                            LINKER:--no-warn-symbol-ordering)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TULVANE_STARTUP_SYMBOLS})
    endif()
endfunction()
