#!/usr/bin/env bash
# Runs a bench command that must refuse its input: a clear message, a non-zero exit, no crash.
#   expect_error.sh "MESSAGE" COMMAND...
set -u
want=$1; shift
out=$("$@" 2>&1); status=$?
if [ "$status" -eq 0 ]; then echo "expected a failure, the run succeeded:"; echo "$out"; exit 1; fi
if [ "$status" -ge 128 ]; then echo "the run crashed (status $status):"; echo "$out"; exit 1; fi
if ! grep -qF -- "$want" <<<"$out"; then echo "expected the message: $want"; echo "saw:"; echo "$out"; exit 1; fi
echo "refused as expected (status $status): $(grep -F -- "$want" <<<"$out" | head -1)"
