# Shared by scripts/play and scripts/test.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ensure_setup() {
  if ! "$root/scripts/setup" --check >/dev/null 2>&1; then
    "$root/scripts/setup"
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

build() { # build DIR TYPE [extra cmake args]
  local dir="$1" type="$2"; shift 2
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}
