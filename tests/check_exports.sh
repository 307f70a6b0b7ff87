#!/usr/bin/env bash
# The Windows module is a 32-bit PE DLL that exports exactly Linkage and ImportTable.
set -u
gau=$1
fail() { echo "  exports: FAILED: $*"; exit 1; }
[ -f "$gau" ] || fail "$gau not found"
file -b "$gau" | grep -q '^PE32 executable (DLL)' || fail "$gau is not a PE32 DLL: $(file -b "$gau")"
exports=$(i686-w64-mingw32-objdump -p "$gau" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' \
          | grep -E '^\s*\[ *[0-9]+\]' | awk '{print $NF}' | sort | tr '\n' ' ')
[ "$exports" = "ImportTable Linkage " ] || fail "exports are '$exports', want exactly ImportTable and Linkage"
echo "  exports: $gau is a PE32 DLL exporting exactly: $exports"
