set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 11)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Werror)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

# A fused multiply-add would round a recorded value differently from one processor to the next.
add_compile_options(-ffp-contract=off)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Unique symbols are merged across the process, whatever a module hides.
    add_compile_options(-fno-gnu-unique -Wno-psabi)
endif()

# A 32-bit process cannot list a directory of a modern file system without this.
add_compile_definitions(_FILE_OFFSET_BITS=64)

set(KORA_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(KORA_SANITIZE)
    add_compile_options(-fsanitize=${KORA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${KORA_SANITIZE})
endif()
