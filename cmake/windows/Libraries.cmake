# The libraries that Linux takes from the system, built for Windows and linked statically.
include(ExternalProject)

set(WINDOWS_PREFIX ${PROJECT_BINARY_DIR}/libraries)
file(MAKE_DIRECTORY ${WINDOWS_PREFIX}/include)

# prefix_library(<name> [DEFINES <definition>...] [LINKS <library>...])
function(prefix_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEFINES;LINKS")
    add_library(lib::${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(lib::${name} INTERFACE ${WINDOWS_PREFIX}/include)
    target_compile_definitions(lib::${name} INTERFACE ${arg_DEFINES})
    target_link_libraries(lib::${name} INTERFACE ${arg_LINKS})
endfunction()

# header_library(<name> <folder of /usr/include> [DEFINES ...]): the rest of /usr/include is
# Linux's, and must stay out of sight.
function(header_library name folder)
    file(CREATE_LINK /usr/include/${folder} ${WINDOWS_PREFIX}/include/${folder} SYMBOLIC)
    prefix_library(${name} ${ARGN})
endfunction()

# cross_library(<name> <source> ARCHIVES <name>... OPTIONS <setting>... [DEFINES ...] [LINKS ...])
function(cross_library name source)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "ARCHIVES;OPTIONS;DEFINES;LINKS")
    list(TRANSFORM arg_ARCHIVES REPLACE ".+" "${WINDOWS_PREFIX}/lib/lib\\0.a")
    list(TRANSFORM arg_OPTIONS PREPEND -D)
    ExternalProject_Add(${name}_build
        SOURCE_DIR ${source}
        PREFIX ${WINDOWS_PREFIX}/work
        CMAKE_ARGS --toolchain ${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
                   -DCMAKE_INSTALL_PREFIX=${WINDOWS_PREFIX} -DCMAKE_INSTALL_LIBDIR=lib
                   -DBUILD_SHARED_LIBS=OFF ${arg_OPTIONS}
        BUILD_BYPRODUCTS ${arg_ARCHIVES}
        LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
    prefix_library(${name} DEFINES ${arg_DEFINES} LINKS ${arg_ARCHIVES} ${arg_LINKS})
    add_dependencies(lib::${name} ${name}_build)
endfunction()

header_library(fmt fmt DEFINES FMT_HEADER_ONLY)
header_library(stb stb)
target_include_directories(lib::stb INTERFACE ${WINDOWS_PREFIX}/include/stb)
header_library(toml toml++)

debian_source(curl trixie 6766ada7101d292b42b8b15681120acd68effa4a9660935853cf6d61f0d984d4)
cross_library(curl ${curl_SOURCE} ARCHIVES curl
    OPTIONS CURL_USE_SCHANNEL=ON HTTP_ONLY=ON CURL_ZLIB=ON CURL_USE_LIBPSL=OFF CURL_USE_LIBSSH2=OFF
            CURL_USE_PKGCONFIG=OFF CURL_BROTLI=OFF CURL_ZSTD=OFF USE_NGHTTP2=OFF USE_LIBIDN2=OFF
            USE_WIN32_IDN=ON BUILD_CURL_EXE=OFF BUILD_EXAMPLES=OFF BUILD_TESTING=OFF
            BUILD_LIBCURL_DOCS=OFF BUILD_MISC_DOCS=OFF ENABLE_CURL_MANUAL=OFF
    DEFINES CURL_STATICLIB
    LINKS z ws2_32 crypt32 bcrypt secur32 iphlpapi normaliz)

debian_source(glfw3 bookworm f30f42e05f11e5fc62483e513b0488d5bceeab7d9c5da0ffe2252ad81816c713)
cross_library(glfw ${glfw3_SOURCE} ARCHIVES glfw3
    OPTIONS GLFW_BUILD_EXAMPLES=OFF GLFW_BUILD_TESTS=OFF GLFW_BUILD_DOCS=OFF
    LINKS opengl32 gdi32)

debian_source(pcre2 bookworm c33b418e3b936ee3153de2c61cc638e7e4fe3156022a5c77d0711bcbb9d64f1f)
cross_library(pcre2 ${pcre2_SOURCE} ARCHIVES pcre2-8
    OPTIONS PCRE2_SUPPORT_JIT=ON PCRE2_BUILD_PCRE2GREP=OFF PCRE2_BUILD_TESTS=OFF
    DEFINES PCRE2_STATIC)

debian_source(utf8proc bookworm a0a60a79fe6f6d54e7d411facbfcc867a6e198608f2cd992490e46f04b1bcecc)
cross_library(utf8proc ${utf8proc_SOURCE} ARCHIVES utf8proc DEFINES UTF8PROC_STATIC)

debian_source(libwebp bookworm 7bf5a8a28cc69bcfa8cb214f2c3095703c6b73ac5fba4d5480c205331d9494df)
set(webp_tools ANIM_UTILS CWEBP DWEBP EXTRAS GIF2WEBP IMG2WEBP VWEBP WEBPINFO WEBPMUX LIBWEBPMUX)
list(TRANSFORM webp_tools REPLACE ".+" "WEBP_BUILD_\\0=OFF")
cross_library(webp ${libwebp_SOURCE} ARCHIVES webpdemux webp OPTIONS ${webp_tools})

debian_source(libxlsxwriter bookworm
              b379eb35fdd9c653ebe72485b9c992f612c7ea66f732784457997d6e782f619b)
cross_library(xlsxwriter ${libxlsxwriter_SOURCE} ARCHIVES xlsxwriter LINKS z)
