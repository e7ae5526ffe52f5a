# The layers of the sources: one static library per folder of src/, each linking exactly the
# libraries it uses, and a check in every build that no source includes against the layering.
#
#   statrix_library(<folder> [DEPENDS <folder>...] [PRIVATE_DEPENDS <folder>...]
#                   [QT <module>...] [PRIVATE_QT <module>...] [ALLOW <folder>...]
#                   [LINKS <target>...] [EXCLUDE <file>...])
#
# makes the library statrix_<folder> ("/" becoming "_") from src/<folder>/*.cpp and *.h. DEPENDS
# are the libraries its headers need (linked PUBLIC), PRIVATE_DEPENDS those only its sources need;
# QT and PRIVATE_QT the Qt modules likewise. The library may include the headers of its own folder
# and of every folder its dependencies may include, and the Qt headers of the modules linked on
# that way; anything else fails the build with the file, the line and the rule it breaks. ALLOW
# names libraries beside or above it that it still uses (linked PRIVATE and allowed to include):
# a temporary exception, each with its reason beside it. LINKS are link items that give no leave
# to include. EXCLUDE leaves files of the folder out (the main() of an executable).
#
#   statrix_check_includes(<target> <label> SOURCES <file>... [USES <folder>...] [QT <module>...])
#
# runs the same check for an executable or a test target that is not one folder's library:
# <label> names it in the messages, USES are the libraries it may include (with what they may).

# The folder of the Qt headers: QtCore, QtGui, ... lie beside each other in it.
get_target_property(statrix_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS statrix_qt_core_includes)
    if(dir MATCHES "/QtCore$")
        get_filename_component(STATRIX_QT_HEADER_ROOT "${dir}" DIRECTORY)
    endif()
endforeach()
if(NOT STATRIX_QT_HEADER_ROOT)
    message(FATAL_ERROR "The QtCore header folder is not among Qt6::Core's include folders")
endif()

set(STATRIX_LAYER_CHECKER ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

# Whether an include against the layers fails the build ("error") or is only reported.
set(STATRIX_LAYER_CHECK_MODE error)

# The top folders of src/: an include "x/..." with x among them is a project include.
file(GLOB statrix_src_entries LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/src/*)
set(STATRIX_PROJECT_FOLDERS)
foreach(entry IN LISTS statrix_src_entries)
    if(IS_DIRECTORY ${entry})
        get_filename_component(name ${entry} NAME)
        list(APPEND STATRIX_PROJECT_FOLDERS ${name})
    endif()
endforeach()

# statrix_layers("<folder> <folder>..." ...): the layers from the lowest up, one argument each. A
# library may link (DEPENDS, PRIVATE_DEPENDS) only libraries of a lower layer, never one of its own
# layer or above; every library must stand in a layer.
function(statrix_layers)
    set(rank 0)
    foreach(layer IN LISTS ARGN)
        string(REPLACE " " ";" folders "${layer}")
        foreach(folder IN LISTS folders)
            set_property(GLOBAL PROPERTY STATRIX_RANK_${folder} ${rank})
        endforeach()
        math(EXPR rank "${rank} + 1")
    endforeach()
endfunction()

function(statrix_rank out folder)
    get_property(known GLOBAL PROPERTY STATRIX_RANK_${folder} SET)
    if(NOT known)
        message(FATAL_ERROR "statrix_library: '${folder}' stands in no layer of statrix_layers()")
    endif()
    get_property(rank GLOBAL PROPERTY STATRIX_RANK_${folder})
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

function(statrix_folder_target out folder)
    string(REPLACE "/" "_" name "${folder}")
    set(${out} statrix_${name} PARENT_SCOPE)
endfunction()

# What a user of the libraries of `folders` may include: their folders and Qt modules, and all
# that theirs may include in turn.
function(statrix_allowed_closure out_folders out_qt)
    set(folders)
    set(qt)
    foreach(dep IN LISTS ARGN)
        get_property(known GLOBAL PROPERTY STATRIX_LAYER_${dep} SET)
        if(NOT known)
            message(FATAL_ERROR "statrix_library: '${dep}' is not declared (yet); declare the "
                                "lower libraries first")
        endif()
        get_property(dep_folders GLOBAL PROPERTY STATRIX_LAYER_${dep})
        get_property(dep_qt GLOBAL PROPERTY STATRIX_LAYER_QT_${dep})
        list(APPEND folders ${dep_folders})
        list(APPEND qt ${dep_qt})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    list(REMOVE_DUPLICATES qt)
    set(${out_folders} ${folders} PARENT_SCOPE)
    set(${out_qt} ${qt} PARENT_SCOPE)
endfunction()

function(statrix_add_include_check target label)
    cmake_parse_arguments(ARG "" "" "SOURCES;ALLOWED;QT" ${ARGN})
    set(dir ${CMAKE_BINARY_DIR}/layers)
    set(args_file ${dir}/${target}.cmake)
    set(stamp ${dir}/${target}.stamp)
    list(SORT ARG_ALLOWED)
    file(CONFIGURE OUTPUT ${args_file} CONTENT [[
set(LABEL "@label@")
set(ALLOWED "@ARG_ALLOWED@")
set(QT_ALLOWED "@ARG_QT@")
set(QT_HEADER_ROOT "@STATRIX_QT_HEADER_ROOT@")
set(SOURCE_ROOT "@PROJECT_SOURCE_DIR@")
set(PROJECT_FOLDERS "@STATRIX_PROJECT_FOLDERS@")
set(SOURCES "@ARG_SOURCES@")
set(MODE "@STATRIX_LAYER_CHECK_MODE@")
set(STAMP "@stamp@")
]] @ONLY)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DARGS=${args_file} -P ${STATRIX_LAYER_CHECKER}
        DEPENDS ${STATRIX_LAYER_CHECKER} ${args_file} ${ARG_SOURCES}
        COMMENT "Checking the includes of ${label}"
        VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()

function(statrix_library folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;QT;PRIVATE_QT;ALLOW;LINKS;EXCLUDE" ${ARGN})
    statrix_folder_target(target ${folder})
    statrix_rank(rank ${folder})
    foreach(dep IN LISTS ARG_DEPENDS ARG_PRIVATE_DEPENDS)
        statrix_rank(dep_rank ${dep})
        if(NOT dep_rank LESS rank)
            message(FATAL_ERROR "statrix_library(${folder}): '${dep}' is not in a lower layer; a "
                                "library links only the layers below it (statrix_layers)")
        endif()
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
                                        ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
    if(ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${ARG_EXCLUDE})
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPENDS)
        statrix_folder_target(dep_target ${dep})
        target_link_libraries(${target} PUBLIC ${dep_target})
    endforeach()
    foreach(dep IN LISTS ARG_PRIVATE_DEPENDS ARG_ALLOW)
        statrix_folder_target(dep_target ${dep})
        target_link_libraries(${target} PRIVATE ${dep_target})
    endforeach()
    if(ARG_LINKS)
        target_link_libraries(${target} PRIVATE ${ARG_LINKS})
    endif()
    foreach(module IN LISTS ARG_QT)
        target_link_libraries(${target} PUBLIC Qt6::${module})
    endforeach()
    foreach(module IN LISTS ARG_PRIVATE_QT)
        target_link_libraries(${target} PRIVATE Qt6::${module})
    endforeach()

    statrix_allowed_closure(folders qt ${ARG_DEPENDS} ${ARG_PRIVATE_DEPENDS} ${ARG_ALLOW})
    list(PREPEND folders ${folder})
    list(APPEND qt ${ARG_QT} ${ARG_PRIVATE_QT})
    list(REMOVE_DUPLICATES qt)
    if(NOT qt)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
    set_property(GLOBAL PROPERTY STATRIX_LAYER_${folder} ${folders})
    set_property(GLOBAL PROPERTY STATRIX_LAYER_QT_${folder} ${qt})
    statrix_add_include_check(${target} ${target} SOURCES ${sources} ALLOWED ${folders} QT ${qt})
endfunction()

function(statrix_check_includes target label)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES;QT;HELPERS" ${ARGN})
    statrix_allowed_closure(folders qt ${ARG_USES})
    list(APPEND folders ${ARG_HELPERS})
    list(APPEND qt ${ARG_QT})
    list(REMOVE_DUPLICATES qt)
    statrix_add_include_check(${target} ${label} SOURCES ${ARG_SOURCES} ALLOWED ${folders}
                              QT ${qt})
endfunction()
