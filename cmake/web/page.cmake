# The browser game: build/web/site/ holds everything a phone downloads (the page, the
# wasm, the packed content, the manifest, the icons and the service worker).
set(web_site ${CMAKE_BINARY_DIR}/site)
set(web_stage ${CMAKE_BINARY_DIR}/stage)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
add_custom_command(
  OUTPUT ${web_stage}/staged.stamp
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web/stage-content.py ${CMAKE_SOURCE_DIR}/content
          ${web_stage}/content ${web_stage}/font ${web_stage}/staged.stamp
  DEPENDS ${web_content} ${CMAKE_SOURCE_DIR}/scripts/web/stage-content.py
  COMMENT "Staging the content and the font subset for the page")
add_custom_target(web_stage_content DEPENDS ${web_stage}/staged.stamp)

add_executable(sneakling-web ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp)
set_target_properties(sneakling-web PROPERTIES OUTPUT_NAME sneakling RUNTIME_OUTPUT_DIRECTORY ${web_site}
  LINK_DEPENDS "${web_stage}/staged.stamp;${CMAKE_SOURCE_DIR}/engine/web/data_lock.js")
add_dependencies(sneakling-web web_stage_content)
target_compile_options(sneakling-web PRIVATE ${SNEAKLING_WARNINGS})
target_link_libraries(sneakling-web PRIVATE ${SNEAKLING_MODULES})
# The font goes where the desktop finds the system's DejaVu, so the UI code is the same.
target_link_options(sneakling-web PRIVATE ${web_common_link} -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/web/data_lock.js"
  "SHELL:--preload-file ${web_stage}/content@/content"
  "SHELL:--preload-file ${web_stage}/font/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

foreach(f index.html sw.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/${f} ${web_site}/${f} COPYONLY)
endforeach()
foreach(size 192 512)
  add_custom_command(OUTPUT ${web_site}/icon-${size}.png
    COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web/make-icon.py ${web_site}/icon-${size}.png ${size}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web/make-icon.py)
  list(APPEND web_icons ${web_site}/icon-${size}.png)
endforeach()
add_custom_target(web_icons ALL DEPENDS ${web_icons})
