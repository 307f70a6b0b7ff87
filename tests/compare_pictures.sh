#!/usr/bin/env bash
# One EHSI frame (rose and arc) and one EADI frame, each drawn twice from the same cockpit state:
# by the Linux build through Cairo and by the Windows build through GDI under Wine. The two must
# agree on at least THRESHOLD of their drawn pixels (picture-compare states the measure). Pictures
# go to OUT/.
#   compare_pictures.sh LINUX_BUILD WINDOWS_BUILD OUT [THRESHOLD]
set -euo pipefail
linux=$1 windows=$2 out=$3 threshold=${4:-0.85}
mkdir -p "$out"
status=0
for format in rose arc eadi; do
  name=ehsi_$format; [ "$format" = eadi ] && name=eadi
  "$linux/tools/efis-picture" "$out/${name}_cairo.png" "$format"
  wine "$windows/tools/efis-picture.exe" "$(winepath -w "$out/${name}_gdi.png")" "$format"
  printf '  %s: ' "${name/_/ }"
  "$linux/tools/picture-compare" "$out/${name}_cairo.png" "$out/${name}_gdi.png" "$threshold" || status=1
done
exit $status
