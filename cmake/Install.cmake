# What `cmake --install` puts under the prefix, laid out as a Linux desktop
# expects it: the two programs, the desktop entry, the program's icon in the
# hicolor theme, the AppStream metadata, the manuals and the documents, and
# the user units that change the sig on a timer.
include(GNUInstallDirs)

# Debian names the documents folder after the package, in small letters.
set(TESSIVO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tessivo)
set(TESSIVO_MAINTAINER "The Tessivo developers <developers@tessivo.example.org>")
set(tessivo_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(tessivo_generated ${PROJECT_BINARY_DIR}/install-files)
set(tessivo_generated_files)

# Manual pages and the change log go compressed, as Debian's policy asks:
# gzip -9n keeps no time stamp, so the same sources give the same bytes.
function(tessivo_gzip source output)
  string(REGEX REPLACE "[.]gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND gzip -9nf ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${output}" VERBATIM)
  set(tessivo_generated_files ${tessivo_generated_files} ${output} PARENT_SCOPE)
endfunction()

set(tessivo_man_pages)
if(TARGET tessivo)
  list(APPEND tessivo_man_pages tessivo.1)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/tessivo-cli.1)
  list(APPEND tessivo_man_pages tessivo-cli.1)
endif()
foreach(page ${tessivo_man_pages})
  tessivo_gzip(${PROJECT_SOURCE_DIR}/docs/${page} ${tessivo_generated}/${page}.gz)
  install(FILES ${tessivo_generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

configure_file(${tessivo_packaging}/changelog.in ${tessivo_generated}/changelog.txt @ONLY)
tessivo_gzip(${tessivo_generated}/changelog.txt ${tessivo_generated}/changelog.gz)
install(FILES ${tessivo_generated}/changelog.gz ${tessivo_packaging}/copyright ${PROJECT_SOURCE_DIR}/docs/user-guide.md
        DESTINATION ${TESSIVO_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/images/main-window.png DESTINATION ${TESSIVO_DOC_DIR}/images)
# A fresh sig on a timer, for the user's own service manager:
# systemctl --user enable --now tessivo-rotate.timer
install(FILES ${tessivo_packaging}/tessivo-rotate.service ${tessivo_packaging}/tessivo-rotate.timer
        DESTINATION lib/systemd/user)

if(TARGET tessivo)
  install(TARGETS tessivo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${tessivo_packaging}/tessivo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${tessivo_packaging}/io.github.tessivo.Tessivo.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon: the scalable picture, and bitmaps drawn from it for the sizes a
  # menu or a panel asks for. At 24 pixels and below the name cannot be read,
  # and the small picture (a "T") stands in for it.
  set(tessivo_icons ${PROJECT_SOURCE_DIR}/src/dialogs/icons)
  set(tessivo_icon_theme ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${tessivo_icons}/tessivo.svg DESTINATION ${tessivo_icon_theme}/scalable/apps)
  find_program(RSVG_CONVERT rsvg-convert)
  if(NOT RSVG_CONVERT)
    message(WARNING "rsvg-convert (Debian package librsvg2-bin) not found: the icon is installed as SVG only. "
                    "scripts/setup installs it.")
  else()
    foreach(size 16 22 24 32 48 64 128 256)
      if(size LESS_EQUAL 24)
        set(picture ${tessivo_icons}/tessivo-small.svg)
      else()
        set(picture ${tessivo_icons}/tessivo.svg)
      endif()
      set(png ${tessivo_generated}/icons/${size}/tessivo.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${tessivo_generated}/icons/${size}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${picture}
        DEPENDS ${picture}
        COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
      list(APPEND tessivo_generated_files ${png})
      install(FILES ${png} DESTINATION ${tessivo_icon_theme}/${size}x${size}/apps)
    endforeach()
  endif()
endif()

add_custom_target(tessivo_install_files ALL DEPENDS ${tessivo_generated_files})
