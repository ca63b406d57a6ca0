# embed_file(<target> <symbol> <path>)
#
# Puts a file's bytes into the target, as `std::string_view quilora::embedded::<symbol>()`. A
# relative path starts at the project's root.
function(embed_file target symbol path)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(WIN32)
        set(section ".rdata,\\\"dr\\\"")
    else()
        set(section .rodata)
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embedded.cpp.in ${source} @ONLY)
    # ccache sees the .incbin and leaves this source to the compiler.
    set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                PROPERTIES OBJECT_DEPENDS ${path})
    target_sources(${target} PRIVATE ${source})
endfunction()
