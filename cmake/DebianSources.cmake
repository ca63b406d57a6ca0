# Libraries that Debian has no fitting binary of are built from its source packages. They are
# fetched with private apt lists, so the machine's own settings stay as they are, and kept in one
# folder for all presets.
set(DEBIAN_SOURCES ${PROJECT_SOURCE_DIR}/build/sources)

# Sets `variable` to the Debian mirror that this machine installs from.
function(find_debian_mirror variable)
    set(list_mirrors apt-get indextargets --format "$(REPO_URI)" "Component: main")
    execute_process(COMMAND ${list_mirrors} "Label: Debian" OUTPUT_VARIABLE mirrors)
    if(NOT mirrors)
        # Without downloaded lists there are no labels: go by the name of this release.
        cmake_host_system_information(RESULT release QUERY DISTRIB_VERSION_CODENAME)
        execute_process(COMMAND ${list_mirrors} --no-release-info "Release: ${release}"
                        OUTPUT_VARIABLE mirrors)
    endif()
    if(NOT mirrors MATCHES "^[^\n]+")
        message(FATAL_ERROR "apt names no Debian mirror to fetch library sources from")
    endif()
    set(${variable} ${CMAKE_MATCH_0} PARENT_SCOPE)
endfunction()

# Downloads a source package's upstream tarball into `folder`, through the suite's signed lists.
function(download_debian_tarball package suite folder)
    set(state ${DEBIAN_SOURCES}/apt/${suite})
    find_debian_mirror(mirror)
    file(MAKE_DIRECTORY ${state}/lists/partial ${state}/cache ${folder})
    file(WRITE ${state}/sources.list
         "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] "
         "${mirror} ${suite} main\n")
    set(apt apt-get -qq -o Acquire::Retries=3
        -o Dir::Etc::SourceList=${state}/sources.list -o Dir::Etc::SourceParts=-
        -o Dir::State::Lists=${state}/lists -o Dir::Cache=${state}/cache)
    execute_process(COMMAND ${apt} --error-on=any update
                    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT failed)
        execute_process(COMMAND ${apt} source --download-only --tar-only ${package}
                        WORKING_DIRECTORY ${folder}
                        RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
    endif()
    if(failed)
        message(FATAL_ERROR "Could not fetch the source of ${package}:\n${log}")
    endif()
endfunction()

# debian_source(<package> <suite> <sha256>)
#
# Sets <package>_SOURCE to the folder of the package's upstream tarball, fetching it when missing.
function(debian_source package suite sha256)
    string(SUBSTRING ${sha256} 0 8 pin)
    set(source ${DEBIAN_SOURCES}/${package}-${pin})
    set(${package}_SOURCE ${source} PARENT_SCOPE)
    file(LOCK ${DEBIAN_SOURCES} DIRECTORY GUARD FUNCTION)
    if(EXISTS ${source})
        return()
    endif()

    message(STATUS "Fetching the source of ${package}")
    set(scratch ${DEBIAN_SOURCES}/incoming)
    file(REMOVE_RECURSE ${scratch})
    download_debian_tarball(${package} ${suite} ${scratch})
    file(GLOB tarball ${scratch}/*.orig.tar.?z)
    file(SHA256 ${tarball} found)
    if(NOT found STREQUAL sha256)
        message(FATAL_ERROR "${tarball} has the SHA-256 ${found}, not the pinned ${sha256}")
    endif()
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${scratch}/unpacked)
    file(GLOB top_folder ${scratch}/unpacked/*)
    file(RENAME ${top_folder} ${source})
    file(REMOVE_RECURSE ${scratch})
endfunction()
