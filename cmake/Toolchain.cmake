set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let every checkout share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

find_program(MOLD mold)
if(MOLD AND NOT WIN32)
    add_link_options(-fuse-ld=mold)
endif()

if(WIN32)
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
    add_link_options(-s)
endif()

set(QUILORA_SANITIZE "" CACHE STRING "The sanitizers to build with, as -fsanitize takes them")
if(QUILORA_SANITIZE)
    add_compile_options(-fsanitize=${QUILORA_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QUILORA_SANITIZE})
endif()

# Linked by our own targets only; third-party sources keep their own standards.
add_library(quilora_warnings INTERFACE)
target_compile_options(quilora_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Werror
    # Designated initialisers leave the other members at their defaults on purpose.
    -Wno-missing-field-initializers
    # When optimising, g++ 12 raises these falsely inside std::variant and std::string.
    -Wno-maybe-uninitialized -Wno-restrict)
