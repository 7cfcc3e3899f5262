# Each library is included as "<folder>/<Header>.h", so an include line tells the layer a
# header comes from, and a library exports its own folder and nothing else: its include path
# is a directory in the build tree that holds a link to that one folder.
function(tarvello_export_folder target folder)
    set(root ${PROJECT_BINARY_DIR}/exports/${target})
    file(MAKE_DIRECTORY ${root})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
