# Sourced by scripts/asan and scripts/soak: how sanitized programs run.
# detect_stack_use_after_return finds more than the default; the JVM's own
# signal handlers need the sanitizer to let them be installed; UBSan stops at
# the first report with its stack. The leak suppressions cover the JDK's own
# libraries only (tools/asan/lsan.supp). Programs built without sanitizers
# ignore all of this.
asan_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:allow_user_segv_handler=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$asan_root/tools/asan/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
