# Every third-party library, as a target named lib::<name>.
include(${CMAKE_CURRENT_LIST_DIR}/DebianSources.cmake)

find_package(Threads REQUIRED)

function(system_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

# source_library(<name> <source>...): optimised in every preset, as an installed library would be.
function(source_library name)
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${ARGN})
    target_compile_options(${name} PRIVATE -O2 -w)
    add_library(lib::${name} ALIAS ${name})
endfunction()

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows/Libraries.cmake)
else()
    find_package(PkgConfig REQUIRED)
    system_library(curl libcurl)
    system_library(fmt fmt)
    system_library(glfw glfw3 gl)
    system_library(pcre2 libpcre2-8)
    system_library(stb stb)
    system_library(toml tomlplusplus)
    system_library(utf8proc libutf8proc)
    system_library(webp libwebp)
    system_library(xlsxwriter xlsxwriter)
endif()

debian_source(gumbo-parser trixie 1d01316617df9cefcd3f43235b519f606a5465a526a768734714fcc51ccb79e4)
file(GLOB gumbo_sources ${gumbo-parser_SOURCE}/src/*.c)
source_library(gumbo ${gumbo_sources})
target_include_directories(gumbo SYSTEM PUBLIC ${gumbo-parser_SOURCE}/src)
# A malformed page must never abort the program.
target_compile_definitions(gumbo PRIVATE NDEBUG)

# Debian's binary has 16-bit characters, which cannot draw the symbols beyond U+FFFF.
debian_source(imgui trixie ecce377df0f90b292f15dcbd83d438bddc162b2388c881132bde18c787572a1c)
set(imgui_sources imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
    misc/cpp/imgui_stdlib.cpp backends/imgui_impl_glfw.cpp backends/imgui_impl_opengl3.cpp)
list(TRANSFORM imgui_sources PREPEND ${imgui_SOURCE}/)
source_library(imgui ${imgui_sources})
target_include_directories(imgui SYSTEM PUBLIC
    ${imgui_SOURCE} ${imgui_SOURCE}/backends ${imgui_SOURCE}/misc/cpp)
target_compile_definitions(imgui PUBLIC IMGUI_USE_WCHAR32)
target_link_libraries(imgui PUBLIC lib::glfw PRIVATE ${CMAKE_DL_LIBS})
