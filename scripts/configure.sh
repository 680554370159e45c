# Sourced by the build scripts, from the repository's root.
#
# configure DIR CMAKE-ARGS...: configures DIR with CMAKE-ARGS the first time only.
# QUIVER_WERROR=ON in the environment (CI=true implies it) builds with warnings as
# errors and QUIVER_WERROR=OFF without; either one also reaches a tree configured
# before. Left unset, a tree keeps the setting it has.

quiver_werror="${QUIVER_WERROR:-}"
[ -z "$quiver_werror" ] && [ "${CI:-}" = true ] && quiver_werror=ON
quiver_werror="${quiver_werror^^}"

configure() {
  local dir="$1"
  shift
  local option=()
  [ -n "$quiver_werror" ] && option=(-DQUIVER_WERROR="$quiver_werror")
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake "$@" "${option[@]}" >/dev/null
  elif [ -n "$quiver_werror" ] && ! grep -qx "QUIVER_WERROR:BOOL=$quiver_werror" "$dir/CMakeCache.txt"; then
    cmake -S . -B "$dir" "${option[@]}" >/dev/null
  fi
}
