# add_layer(<folder> [WITH <folder>...] [EXCEPT <subfolder>...] [USES <layer>...]
#           [LINKS <library>...])
#
# Makes the static library quilora_<folder> of the sources under src/<folder> and the WITH folders.
# They may include only their own headers and those of the layers they use, directly or not.
function(add_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "WITH;EXCEPT;USES;LINKS")
    string(REPLACE "/" "_" target "quilora_${folder}")
    set_property(GLOBAL APPEND PROPERTY QUILORA_LAYERS ${target})
    set(folders ${folder} ${arg_WITH})
    list(TRANSFORM arg_EXCEPT PREPEND ${folder}/)
    list(TRANSFORM arg_USES REPLACE "/" "_")
    list(TRANSFORM arg_USES PREPEND quilora_)

    set(patterns)
    foreach(own IN LISTS folders)
        list(APPEND patterns ${own}/*.cpp ${own}/*.h)
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    foreach(subfolder IN LISTS arg_EXCEPT)
        list(FILTER files EXCLUDE REGEX "/src/${subfolder}/")
    endforeach()
    set(sources ${files})
    keep_sources_of_this_system(sources)

    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_LINKS} quilora_warnings)
    set_target_properties(${target} PROPERTIES
        VISIBLE_FOLDERS "${folders}" HIDDEN_FOLDERS "${arg_EXCEPT}")
    foreach(used IN LISTS arg_USES)
        inherit_folders(${target} ${used})
    endforeach()
    check_includes(${target} ${files})
endfunction()

function(inherit_folders target used)
    foreach(property VISIBLE_FOLDERS HIDDEN_FOLDERS)
        get_property(own TARGET ${target} PROPERTY ${property})
        get_property(inherited TARGET ${used} PROPERTY ${property})
        list(APPEND own ${inherited})
        list(REMOVE_DUPLICATES own)
        set_property(TARGET ${target} PROPERTY ${property} ${own})
    endforeach()
endfunction()

# Makes the target fail to build while one of the files breaks the rules of check_includes.awk.
function(check_includes target)
    get_property(visible TARGET ${target} PROPERTY VISIBLE_FOLDERS)
    get_property(hidden TARGET ${target} PROPERTY HIDDEN_FOLDERS)
    list(REMOVE_ITEM hidden ${visible})
    list(JOIN visible "|" visible)
    list(JOIN hidden "|" hidden)
    add_custom_command(TARGET ${target} PRE_LINK VERBATIM
        COMMAND awk -v target=${target} -v "visible=^(${visible})/" -v "hidden=^(${hidden})/"
                -f ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_includes.awk ${ARGN} /dev/null)
endfunction()

# Files named *_posix and *_windows are built only for their system.
function(keep_sources_of_this_system list_name)
    if(WIN32)
        list(FILTER ${list_name} EXCLUDE REGEX "_posix(_test)?\\.(cpp|h)$")
    else()
        list(FILTER ${list_name} EXCLUDE REGEX "_windows(_test)?\\.(cpp|h)$")
    endif()
    set(${list_name} ${${list_name}} PARENT_SCOPE)
endfunction()
