# Every third-party library, as a target named lib::<name>.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

function(system_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

system_library(curl libcurl)
system_library(fmt fmt)
system_library(glfw glfw3 gl)
system_library(pcre2 libpcre2-8)
system_library(stb stb)
system_library(toml tomlplusplus)
system_library(utf8proc libutf8proc)
system_library(webp libwebp)
system_library(xlsxwriter xlsxwriter)
