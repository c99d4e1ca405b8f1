# kora_publish_headers(<target> <scope>) lets the target and its users include the current folder
# by its path from the repository root. The root itself is on no include path, so that including
# a folder that a target does not link fails to compile.
function(kora_publish_headers target scope)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY "${root}/${parent}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
    target_include_directories(${target} ${scope} "${root}")
endfunction()

# kora_add_folder(<target> <type> [EXCEPT <subfolder>...]) makes a target of the sources below the
# current folder. <type> is STATIC, SHARED or EXECUTABLE.
function(kora_add_folder target type)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCEPT")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" *.cpp *.c)
    foreach(subfolder IN LISTS arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
    endforeach()
    if(type STREQUAL "EXECUTABLE")
        add_executable(${target} ${sources})
    else()
        add_library(${target} ${type} ${sources})
    endif()
    kora_publish_headers(${target} PUBLIC)
endfunction()

# kora_add_layer(<target> [EXCEPT <subfolder>...]): code of which each module carries its own copy.
function(kora_add_layer target)
    kora_add_folder(${target} STATIC ${ARGN})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

set(KORA_MODULE_HEAP_KIB 32768 CACHE STRING "Size of the heap that each module reserves, in KiB")

# kora_add_module(<target>): a library module for the runtime's loader. It exports its blocks and
# entries, and takes the runtime's functions from the process that loads it.
function(kora_add_module target)
    kora_add_folder(${target} SHARED)
    set(exports "${PROJECT_SOURCE_DIR}/cmake/ModuleExports.map")
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON LINK_DEPENDS "${exports}")
    target_link_libraries(${target} PUBLIC Platform PRIVATE JxCmpModule)
    target_compile_definitions(${target} PRIVATE
        KORA_MODULE_NAME="${target}"
        KORA_MODULE_VERSION="${PROJECT_VERSION}"
        KORA_MODULE_PROCESSOR="${CMAKE_SYSTEM_PROCESSOR}"
        KORA_MODULE_HEAP_KIB=${KORA_MODULE_HEAP_KIB})
    target_link_options(${target} PRIVATE
        "LINKER:--version-script=${exports},--exclude-libs,ALL,-Bsymbolic-functions"
        "LINKER:--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=free,--wrap=__assert_fail")
endfunction()
