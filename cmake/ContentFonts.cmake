# The UI's fonts come from Debian's font packages (scripts/packages) and are never kept in the tree:
# configuring copies them into the build's content/fonts, the folder the game looks in after the
# content's own fonts/ (where a phone's package carries them). A missing package leaves the game on
# ImGui's built-in Latin font, with a logged error, so it only warns here.
set(DEEPISLE_BUILD_FONT_DIR "${CMAKE_BINARY_DIR}/content/fonts")
set(DEEPISLE_FONT_FILES
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(font ${DEEPISLE_FONT_FILES})
  get_filename_component(name ${font} NAME)
  if(EXISTS ${font})
    configure_file(${font} ${DEEPISLE_BUILD_FONT_DIR}/${name} COPYONLY)
  else()
    message(WARNING "Font ${font} is missing (install fonts-wqy-microhei and fonts-dejavu-core); "
                    "the UI falls back to its built-in Latin font")
  endif()
endforeach()
