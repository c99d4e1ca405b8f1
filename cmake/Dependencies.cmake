# tools/setup installs all of these.

find_package(Threads REQUIRED)

# kora_import(<name> <header> <library>...) makes the target Kora::<name> of an installed package.
function(kora_import name header)
    find_path(${name}_INCLUDE_DIR ${header} HINTS "${KORA_LLVM_ROOT}/include" PATH_SUFFIXES utf8cpp REQUIRED)
    add_library(Kora::${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(Kora::${name} INTERFACE "${${name}_INCLUDE_DIR}")
    foreach(library IN LISTS ARGN)
        find_library(${library}_LIBRARY ${library} HINTS "${KORA_LLVM_ROOT}/lib" REQUIRED)
        target_link_libraries(Kora::${name} INTERFACE "${${library}_LIBRARY}")
    endforeach()
endfunction()

set(KORA_LLVM_ROOT "/usr/lib/llvm-14" CACHE PATH "Where LLVM's include and lib folders lie")
kora_import(llvm llvm/ADT/StringRef.h LLVMSupport LLVMDemangle)
target_compile_definitions(Kora::llvm INTERFACE LLVM_DISABLE_ABI_BREAKING_CHECKS_ENFORCING=1)

kora_import(mbedtls mbedtls/aes.h mbedcrypto)
kora_import(utfcpp utf8.h)
kora_import(pugixml pugixml.hpp pugixml)
kora_import(haru hpdf.h hpdf)
kora_import(png png.h png16)
kora_import(gtest gmock/gmock.h gmock_main gmock gtest)
