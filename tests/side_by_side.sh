# Independent checks run side by side, sourced by ./kestova and the test scripts it starts.
#
# Every run started side by side takes a slot first and gives it back when it ends. The slots are
# bytes in one named pipe, made by the first script that asks (one slot a core) and inherited by
# every script it starts through KESTOVA_SLOTS, so that stages running at the same time share the
# cores instead of each taking all of them. The pipe is also GNU make's job server: a build started
# with `slot_make` draws its compiler runs from the same slots.
#
# Each run's output goes to its own log, with its exit status beside it (LOG.status); a run that
# fails is named and its log's tail shown when the runs are waited for.

# slots_open [COUNT]: joins the inherited pool, or makes one of COUNT slots (default: the cores).
slots_open() {
  [ -n "${slot_fd:-}" ] && return 0
  if [ -n "${KESTOVA_SLOTS:-}" ] && [ -p "$KESTOVA_SLOTS" ]; then
    exec {slot_fd}<>"$KESTOVA_SLOTS"
    return 0
  fi
  local count=${1:-$(nproc 2>/dev/null || echo 2)} dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/kestova-slots.XXXXXX")
  mkfifo "$dir/slots"
  export KESTOVA_SLOTS=$dir/slots
  exec {slot_fd}<>"$KESTOVA_SLOTS"
  slots_owner=$BASHPID
  trap slots_close EXIT
  head -c "$count" /dev/zero | tr '\0' '+' >&"$slot_fd"
}

# slots_close: the pool's maker removes the pipe at the end.
slots_close() {
  if [ "${slots_owner:-}" = "$BASHPID" ] && [ -n "${KESTOVA_SLOTS:-}" ]; then
    rm -rf "$(dirname "$KESTOVA_SLOTS")"
  fi
}

# A slot is waited for; should a read find the pipe empty without waiting (a program that shares
# the pipe may make it non-blocking), it tries again.
slot_take() {
  local token
  until read -r -N 1 -u "$slot_fd" token 2>/dev/null; do sleep 0.05; done
}
slot_give() { printf '+' >&"$slot_fd"; }

# slots_take_free LEAST MOST: waits for LEAST slots, then takes the ones free at once, up to MOST
# in all; sets slots_taken.
slots_take_free() {
  local token
  slots_taken=0
  while [ "$slots_taken" -lt "$1" ]; do slot_take; slots_taken=$((slots_taken + 1)); done
  while [ "$slots_taken" -lt "$2" ] && read -r -t 0.05 -N 1 -u "$slot_fd" token 2>/dev/null; do
    slots_taken=$((slots_taken + 1))
  done
}

# slot_make COMMAND...: runs a build whose make draws its jobs from the pool (make's own job counts
# one slot). Make turns its job server's pipe non-blocking, so it gets a descriptor of its own.
slot_make() {
  (
    exec {make_fd}<>"$KESTOVA_SLOTS"
    MAKEFLAGS="-j --jobserver-auth=$make_fd,$make_fd" "$@"
  )
}

side_by_side_start() { side_names=(); side_logs=(); }

# side_by_side [--no-slot] NAME LOG COMMAND...: starts COMMAND once a slot is free, in the order
# asked. A COMMAND that starts side-by-side runs of its own takes no slot (--no-slot): holding one
# while it waits for others could leave every slot held by a waiter.
side_by_side() {
  local slot=1
  [ "$1" = --no-slot ] && { slot=0; shift; }
  local name=$1 log=$2
  shift 2
  slots_open
  rm -f "$log.status"
  if [ $slot -eq 1 ]; then
    slot_take
    ( trap slot_give EXIT; status=0; "$@" >"$log" 2>&1 || status=$?; echo $status >"$log.status" ) &
  else
    ( status=0; "$@" >"$log" 2>&1 || status=$?; echo $status >"$log.status" ) &
  fi
  side_names+=("$name"); side_logs+=("$log")
}

# side_by_side_wait: waits for every run started since side_by_side_start; fails if one failed.
side_by_side_wait() {
  wait
  local i failed=0
  for i in "${!side_logs[@]}"; do
    if [ "$(cat "${side_logs[$i]}.status" 2>/dev/null)" != 0 ]; then
      printf 'kestova: %s FAILED (log %s)\n' "${side_names[$i]}" "${side_logs[$i]}" >&2
      tail -40 "${side_logs[$i]}"; failed=1
    fi
  done
  return $failed
}
