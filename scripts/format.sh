#!/usr/bin/env bash
# Formats the C++ sources with the pinned clang-format (Debian's clang-format-14, .clang-format):
#   scripts/format.sh           formats every tracked source in place
#   scripts/format.sh --check   changes nothing; lists the files that differ and fails if any do
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
tool=clang-format-14
if ! command -v "$tool" >/dev/null 2>&1; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "format: installing $tool"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$tool"
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.cc')
if [ "${1:-}" = --check ]; then
  bad="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$tool" --dry-run 2>&1 | grep 'warning:' | cut -d: -f1 | sort -u || true)"
  if [ -n "$bad" ]; then
    echo "format: these files differ from scripts/format.sh's form:" >&2
    echo "$bad" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files in form"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$tool" -i
fi
