# Runs "cmake --install" into PREFIX and fails unless the programs, the menu entry, the metadata
# and the icons are all in place.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
set(expected bin/brolk bin/brolk-levels share/applications/${APP_ID}.desktop
             share/metainfo/${APP_ID}.metainfo.xml share/man/man6/brolk.6
             share/man/man6/brolk-levels.6)
foreach(size IN LISTS SIZES)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "missing after install: ${path}")
    endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/brolk-levels --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
foreach(command replay verify solve rate generate)
    if(NOT help MATCHES "  ${command} ")
        message(FATAL_ERROR "brolk-levels --help does not document ${command}")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
