# The release this tree builds, in one place: its version, its day and what
# it brings, one line of at most 74 characters each. The program's version
# block, the AppStream release, the manual page's date and the Debian
# changelog are all made from it.
set(MIRELLE_RELEASE_VERSION 1.0.0.0)
set(MIRELLE_RELEASE_DATE 2026-12-22)
set(MIRELLE_RELEASE_CHANGES
  "First release: the clock, its alarms and notices, the options and About."
  "Installs as a desktop program with its menu entry and icon.")
