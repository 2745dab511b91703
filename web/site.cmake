# The browser build's program and its site (build-web/site/): the module, the packed content,
# the page and the service worker's list of files. Built by ./realm web build.
set(REALM_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB REALM_WEB_MAIN CONFIGURE_DEPENDS web/main/*.cpp)
add_executable(realm_web ${REALM_WEB_MAIN} app/options.cpp)
set_target_properties(realm_web PROPERTIES OUTPUT_NAME realm SUFFIX .js
                                           RUNTIME_OUTPUT_DIRECTORY ${REALM_SITE})
target_compile_options(realm_web PRIVATE ${REALM_WARNINGS})
target_link_libraries(realm_web PRIVATE realm_all)
target_link_options(realm_web PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString,ccall
    -sEXPORTED_FUNCTIONS=_main,_realm_set_safe_area,_realm_page_visible,_realm_probe
    "@${CMAKE_BINARY_DIR}/web-library-functions.rsp")
# SDL's browser audio needs these two of emscripten's library; their names start with "$",
# which no shell line keeps, so they go in a response file.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")

# The content as the desktop reads it, at the same paths below the packed root, and the
# interface font where the desktop finds Debian's.
set(REALM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB_RECURSE REALM_CONTENT_FILES CONFIGURE_DEPENDS content/*.json content/*.png content/*.wav)
find_program(REALM_FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools REQUIRED)
add_custom_command(OUTPUT ${REALM_SITE}/content.data ${REALM_SITE}/content.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${REALM_SITE}
    COMMAND ${REALM_FILE_PACKAGER} ${REALM_SITE}/content.data
            --preload ${CMAKE_SOURCE_DIR}/content@/realm/content ${REALM_FONT}@${REALM_FONT}
            --exclude "*.py" "*.cpp" "*.md" --js-output=${REALM_SITE}/content.js
    DEPENDS ${REALM_CONTENT_FILES}
    COMMENT "Packing the content for the browser")
add_custom_target(realm_web_content DEPENDS ${REALM_SITE}/content.data)

file(GLOB_RECURSE REALM_PAGE_FILES CONFIGURE_DEPENDS web/page/*)
add_custom_target(site ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/page ${REALM_SITE}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/web/list_site.py ${REALM_SITE}
    DEPENDS realm_web realm_web_content ${REALM_PAGE_FILES}
    COMMENT "Assembling the site in ${REALM_SITE}")
