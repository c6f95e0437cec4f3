# The browser's program: the same layers under the browser adapter, as zorvant.js and
# zorvant.wasm in the site folder. The key wait, and the page's turn in the middle of a solve,
# sleep through Asyncify, which instruments only the functions on the way to them
# (browser/key_wait_path.txt), so that the rest runs as compiled. The list names the functions
# as they stand in the optimised module: the rest of the way (the dialogue's loop, the line
# editor) is inlined into them. The module keeps its functions' names (--profiling-funcs: the
# code is the same), so that make test-web can look at every key wait of its sessions and fail
# naming a function on the stack that the list misses; the page's turn is held by the browser
# test's Ctrl-C during a solve.
zorvant_layer(browser host.cpp page_status.cpp web_display.cpp web_keys.cpp)

add_executable(zorvant_web browser_main.cpp)
set(wired ${zorvant_sees_browser_main})
list(TRANSFORM wired PREPEND zorvant_)
target_link_libraries(zorvant_web PRIVATE ${wired} zorvant_options)
set_target_properties(zorvant_web PROPERTIES OUTPUT_NAME zorvant SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
target_link_options(zorvant_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createZorvant -sENVIRONMENT=web,node
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sALLOW_MEMORY_GROWTH=1
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 --profiling-funcs
  "-sASYNCIFY_ONLY=@${CMAKE_CURRENT_SOURCE_DIR}/browser/key_wait_path.txt")
set_property(TARGET zorvant_web APPEND PROPERTY LINK_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/browser/key_wait_path.txt")

# The rest of the site: the page, xterm.js from the npm folder that `make web` fills with
# `npm ci` (pinned by web/package-lock.json), and a monospace font with the code page's glyphs.
set(ZORVANT_WEB_MODULES "${CMAKE_BINARY_DIR}/npm/node_modules"
    CACHE PATH "node_modules holding @xterm/xterm")
set(ZORVANT_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
    CACHE FILEPATH "The terminal's font (Debian's fonts-dejavu-core)")
set(site_sources
    "${PROJECT_SOURCE_DIR}/web/index.html" "${PROJECT_SOURCE_DIR}/web/page.js"
    "${PROJECT_SOURCE_DIR}/web/check.js" "${PROJECT_SOURCE_DIR}/web/chart.js"
    "${PROJECT_SOURCE_DIR}/web/favicon.svg"
    "${ZORVANT_WEB_MODULES}/@xterm/xterm/lib/xterm.js"
    "${ZORVANT_WEB_MODULES}/@xterm/xterm/css/xterm.css" "${ZORVANT_WEB_FONT}")
set(site_files "")
foreach(source IN LISTS site_sources)
  get_filename_component(name "${source}" NAME)
  set(copy "${CMAKE_BINARY_DIR}/site/${name}")
  add_custom_command(OUTPUT "${copy}" COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
                     DEPENDS "${source}" VERBATIM)
  list(APPEND site_files "${copy}")
endforeach()
# The manual page, as a page of the site (Debian's mandoc).
find_program(ZORVANT_MANDOC mandoc REQUIRED)
set(manual_page "${CMAKE_BINARY_DIR}/site/manual.html")
add_custom_command(
  OUTPUT "${manual_page}"
  COMMAND ${CMAKE_COMMAND} -DMANDOC=${ZORVANT_MANDOC} "-DSOURCE=${PROJECT_SOURCE_DIR}/zorvant.1.in"
          -DVERSION=${PROJECT_VERSION} "-DOUTPUT=${manual_page}"
          -P "${PROJECT_SOURCE_DIR}/web/manual-page.cmake"
  DEPENDS "${PROJECT_SOURCE_DIR}/zorvant.1.in" "${PROJECT_SOURCE_DIR}/web/manual-page.cmake" VERBATIM)
add_custom_target(zorvant_site ALL DEPENDS ${site_files} "${manual_page}")
