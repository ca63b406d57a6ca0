# What turns the program into a Windows product: its resources, and the licences that go beside it.

# Attaches the manifest, the version information and the icon.
function(add_windows_resources target)
    set(manifest ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/quilora.manifest)
    set(picture ${PROJECT_SOURCE_DIR}/assets/icon.png)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/quilora.ico)
    add_custom_command(OUTPUT ${icon} DEPENDS ${picture} VERBATIM
        COMMAND convert ${picture} -define icon:auto-resize=256,64,48,32,24,16 ${icon})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/quilora.rc.in quilora.rc @ONLY)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/quilora.rc)
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${manifest};${icon}")
    target_sources(${target} PRIVATE ${script})
endfunction()

# Writes the notices of every library and font inside the executable.
function(write_licences output)
    set(notices
        curl ${curl_SOURCE}/COPYING
        "Dear ImGui" ${imgui_SOURCE}/LICENSE.txt
        GLFW ${glfw3_SOURCE}/LICENSE.md
        gumbo ${gumbo-parser_SOURCE}/doc/COPYING
        libwebp ${libwebp_SOURCE}/COPYING
        libxlsxwriter ${libxlsxwriter_SOURCE}/License.txt
        PCRE2 ${pcre2_SOURCE}/LICENCE
        utf8proc ${utf8proc_SOURCE}/LICENSE.md)
    file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/packages.txt fonts REGEX "^fonts-")
    foreach(package libfmt-dev libstb-dev libtomlplusplus-dev libz-mingw-w64 mingw-w64-common
            ${fonts})
        list(APPEND notices ${package} /usr/share/doc/${package}/copyright)
    endforeach()
    # Debian's notices only point to this one.
    list(APPEND notices "Apache License 2.0" /usr/share/common-licenses/Apache-2.0)

    string(REPEAT = 80 rule)
    file(WRITE ${output} "Morvane Quilora incluye estas bibliotecas y fuentes tipográficas.\n")
    while(notices)
        list(POP_FRONT notices title file)
        file(READ ${file} text)
        file(APPEND ${output} "\n${rule}\n${title}\n${rule}\n\n${text}")
    endwhile()
endfunction()
