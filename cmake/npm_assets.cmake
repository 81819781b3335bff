# Copies the fonts, the icons and the sign-in mark of the npm asset packages
# (installed by tools/setup) into the generated tree, where the packaged root
# finds them.
# Each copy runs at build time when its source changed.

set(DUELO_NPM "${CMAKE_SOURCE_DIR}/assets/npm/node_modules")

# The fonts the game uses, each face as its latin and latin-ext subsets, named
# after the face ("Nunito.ttf" is Nunito.latin.woff2 with Nunito.latin-ext.woff2).
set(DUELO_FONTES
  "@fontsource/lilita-one/files/lilita-one-latin-400-normal.woff2=LilitaOne-Regular.latin.woff2"
  "@fontsource/lilita-one/files/lilita-one-latin-ext-400-normal.woff2=LilitaOne-Regular.latin-ext.woff2"
  "@fontsource-variable/nunito/files/nunito-latin-wght-normal.woff2=Nunito.latin.woff2"
  "@fontsource-variable/nunito/files/nunito-latin-ext-wght-normal.woff2=Nunito.latin-ext.woff2")

function(duelo_npm_assets target)
  if(NOT EXISTS "${DUELO_NPM}")
    message(WARNING "assets/npm/node_modules is missing: run tools/setup, or the game has no fonts and icons")
    add_custom_target(${target})
    return()
  endif()
  set(outputs)
  set(fontes_dir "${DUELO_RAIZ_GERADO}/assets/ui/fontes")
  foreach(pair IN LISTS DUELO_FONTES)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 rel)
    list(GET pair 1 name)
    add_custom_command(OUTPUT "${fontes_dir}/${name}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${fontes_dir}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${DUELO_NPM}/${rel}" "${fontes_dir}/${name}"
      DEPENDS "${DUELO_NPM}/${rel}"
      COMMENT "Copying font ${name}")
    list(APPEND outputs "${fontes_dir}/${name}")
  endforeach()

  # Thousands of icons: one copy of the folder whenever any of them changed.
  set(icones_src "${DUELO_NPM}/lucide-static/icons")
  set(icones_dir "${DUELO_RAIZ_GERADO}/assets/ui/icones")
  file(GLOB icones CONFIGURE_DEPENDS "${icones_src}/*.svg")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/icones.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${icones_src}" "${icones_dir}"
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${icones}
    COMMENT "Copying the icons")
  list(APPEND outputs "${stamp}")

  # The sign-in brand mark, from the brand icon set, tinted like the icons.
  set(marca_src "${DUELO_NPM}/simple-icons/icons/google.svg")
  add_custom_command(OUTPUT "${icones_dir}/google.svg"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${icones_dir}"
    COMMAND ${CMAKE_COMMAND} -DIN=${marca_src} -DOUT=${icones_dir}/google.svg -P ${CMAKE_SOURCE_DIR}/cmake/svg_tingivel.cmake
    DEPENDS "${marca_src}" "${CMAKE_SOURCE_DIR}/cmake/svg_tingivel.cmake"
    COMMENT "Copying the sign-in mark")
  list(APPEND outputs "${icones_dir}/google.svg")
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
