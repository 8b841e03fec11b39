# The files an install holds, relative to the prefix. Source it.
expected_files() {  # GUI (1 or 0)
  echo bin/tessivo-cli share/man/man1/tessivo-cli.1.gz
  echo share/doc/tessivo/copyright share/doc/tessivo/changelog.gz share/doc/tessivo/user-guide.md
  echo share/doc/tessivo/images/main-window.png
  echo lib/systemd/user/tessivo-rotate.service lib/systemd/user/tessivo-rotate.timer
  [ "$1" = 1 ] || return 0
  echo bin/tessivo share/man/man1/tessivo.1.gz share/applications/tessivo.desktop
  echo share/metainfo/io.github.tessivo.Tessivo.metainfo.xml share/icons/hicolor/scalable/apps/tessivo.svg
  echo share/tessivo/translations/tessivo_de.qm share/tessivo/translations/tessivo_fr.qm
  for size in 16 22 24 32 48 64 128 256; do echo "share/icons/hicolor/${size}x${size}/apps/tessivo.png"; done
}
