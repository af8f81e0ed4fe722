# Shared by scripts/play and scripts/test.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ensure_setup() {
  if ! "$root/scripts/setup" --check >/dev/null 2>&1; then
    "$root/scripts/setup"
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

configure() { # configure DIR PRESET [extra cmake args]; the presets are in CMakePresets.json
  local dir="$1" preset="$2"; shift 2
  cmake -S "$root" -B "$dir" --preset "$preset" "$@" >/dev/null
}

build() { # build DIR PRESET [extra cmake args]: every target of the preset
  configure "$@"
  cmake --build "$1" -j "$(jobs)"
}
