# The browser's program: the same layers under the browser adapter, as zorvant.js and
# zorvant.wasm in the site folder. The key wait sleeps through Asyncify, which instruments only
# the functions on the way to it, so that the solver runs as compiled.
zorvant_layer(browser host.cpp web_display.cpp web_keys.cpp)

add_executable(zorvant_web browser_main.cpp)
set(wired ${zorvant_sees_browser_main})
list(TRANSFORM wired PREPEND zorvant_)
target_link_libraries(zorvant_web PRIVATE ${wired} zorvant_options)
set_target_properties(zorvant_web PROPERTIES OUTPUT_NAME zorvant SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
target_link_options(zorvant_web PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createZorvant -sENVIRONMENT=web,node
  -sEXPORTED_RUNTIME_METHODS=FS -sALLOW_MEMORY_GROWTH=1
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_ONLY=@${CMAKE_CURRENT_SOURCE_DIR}/browser/key_wait_path.txt")
set_property(TARGET zorvant_web APPEND PROPERTY LINK_DEPENDS
             "${CMAKE_CURRENT_SOURCE_DIR}/browser/key_wait_path.txt")
