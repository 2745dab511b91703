# The libraries of the browser build, cross-built by web/deps.sh into prefixes outside the
# source tree; ./realm web build passes them as REALM_WEB_SDL2 .. REALM_WEB_IMGUI.
foreach(lib SDL2 BULLET RECAST SQLITE IMGUI)
    if(NOT REALM_WEB_${lib} OR NOT EXISTS "${REALM_WEB_${lib}}/lib")
        message(FATAL_ERROR "REALM_WEB_${lib} must name the folder web/deps.sh built it in "
                            "(got '${REALM_WEB_${lib}}'); build the site with ./realm web build")
    endif()
endforeach()

set(REALM_CONTENT_ROOT /realm)

# The header-only libraries come from Debian's packages as on the desktop. Only their own folders
# are put on the include path: the host's /usr/include would shadow the browser's C library.
set(REALM_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${REALM_HOST_HEADERS})
foreach(dir nlohmann stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: install nlohmann-json3-dev and libstb-dev")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${REALM_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(realm_third_party INTERFACE)
target_include_directories(realm_third_party SYSTEM INTERFACE
    ${REALM_WEB_SDL2}/include/SDL2 ${REALM_WEB_BULLET}/include/bullet
    ${REALM_WEB_RECAST}/include/recastnavigation ${REALM_WEB_SQLITE}/include
    ${REALM_WEB_IMGUI}/include/imgui ${REALM_HOST_HEADERS}/stb ${REALM_HOST_HEADERS})
target_link_libraries(realm_third_party INTERFACE
    ${REALM_WEB_BULLET}/lib/libBulletDynamics.a ${REALM_WEB_BULLET}/lib/libBulletCollision.a
    ${REALM_WEB_BULLET}/lib/libLinearMath.a
    ${REALM_WEB_RECAST}/lib/libDetourCrowd.a ${REALM_WEB_RECAST}/lib/libDetour.a
    ${REALM_WEB_RECAST}/lib/libRecast.a
    ${REALM_WEB_IMGUI}/lib/libimgui.a ${REALM_WEB_SDL2}/lib/libSDL2.a
    ${REALM_WEB_SQLITE}/lib/libsqlite3.a)
# C++ exceptions are part of the game's error handling (content errors, damaged files).
# libc++ 13 has the coroutine names only in std::experimental (platform/core/coroutine.h).
target_compile_options(realm_third_party INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
    -Wno-dollar-in-identifier-extension)
# (EM_ASM blocks name their arguments $0, $1.)
target_link_options(realm_third_party INTERFACE -fexceptions)

# CMake knows no whole-archive linking for this platform; wasm-ld has the same flags as GNU ld.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
