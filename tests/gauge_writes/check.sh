#!/usr/bin/env bash
# Compiles each case of declarations.cpp: case 0 must compile; each other case must fail with the
# name of the check it breaks, so that a wrong declaration can never build.
#   check.sh COMPILER SOURCE_DIR
set -u
compiler=$1; source_dir=$2
expected=(
  ""
  the_writers_column_names_this_gauge_for_a_variable_not_listed
  a_listed_variable_does_not_name_this_gauge_among_its_writers
  a_variable_with_another_writer_must_be_marked_Shared
  a_variable_marked_Shared_has_no_other_writer
  a_variable_is_listed_twice
  a_listed_object_is_not_a_cockpit_variable
)
status=0
for n in "${!expected[@]}"; do
  out=$("$compiler" -std=c++20 -fsyntax-only -I"$source_dir" -DCASE="$n" \
        "$source_dir/tests/gauge_writes/declarations.cpp" 2>&1)
  compiled=$?
  want=${expected[$n]}
  if [ -z "$want" ]; then
    if [ "$compiled" -ne 0 ]; then echo "case $n should compile:"; echo "$out"; status=1; fi
  elif [ "$compiled" -eq 0 ]; then
    echo "case $n compiled; expected it to stop with $want"; status=1
  elif ! grep -qF "$want" <<<"$out"; then
    echo "case $n failed without naming $want:"; echo "$out" | head -20; status=1
  else
    echo "case $n refused: $want"
  fi
done
exit $status
