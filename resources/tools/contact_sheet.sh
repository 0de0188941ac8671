#!/usr/bin/env bash
# Lays every rendered picture of a program folder on one sheet to look the artwork over:
#   bash resources/tools/contact_sheet.sh build-<name>/program [out.png]
set -eu
prog=${1:?program folder}
out=${2:-$prog/../art-contact-sheet.png}
cd "$prog/art"
montage -label '%t\n%wx%h' -font DejaVu-Sans -pointsize 11 -background '#9aa3ad' -fill '#111' \
  -geometry '320x240>+8+8' -tile 6x $(ls *.png | sort) "$out"
echo "$out"
