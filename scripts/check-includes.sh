#!/usr/bin/env bash
# Fails on an include that goes upward. Usage: check-includes.sh [SOURCE_ROOT]
#
# Every source and header under a unit's folder may include its own unit and the units
# below it (the table), written from the top of the tree ("engine/core/Event.h").
# Includes of folders that are not units ("View/Foo.h" beside the file, <system>) are
# not looked at; an include that climbs out of its folder ("../") is refused.
# The build enforces the same rule through per-unit include roots; this names the line.
set -uo pipefail
set -f  # the table holds "engine/*" literally
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# unit: the units directly below it ("engine/*" is every engine folder).
table='
engine/core:
engine/tween: engine/core
engine/resources: engine/core engine/net
engine/render: engine/resources
engine/input: engine/render
engine/ui: engine/render
engine/audio: engine/resources
engine/prefs: engine/core
engine/net: engine/core
engine/platform: engine/core engine/net
engine/testing: engine/input engine/ui engine/tween engine/audio engine/prefs engine/platform
FrameworkTools: engine/core
Runtime/Core: engine/core
GameFramework: FrameworkTools engine/*
game: GameFramework Runtime/Core
app: game
tools/content: Runtime/Core
fuzz: game
bench: app tools/content
tests: app tools/content
'

declare -A below=()  # unit -> direct lower units
units=()
while IFS= read -r row; do
  [ -z "$row" ] && continue
  unit=${row%%:*}
  units+=("$unit")
  below[$unit]=${row#*:}
done <<<"$table"

engine_units=()
for u in "${units[@]}"; do
  [[ $u == engine/* ]] && engine_units+=("$u")
done

# allowed[unit]: " a b c " with the unit itself and everything below it.
declare -A allowed=()
closure() {
  local u=$1 seen=" $1 " todo=("$1") cur next
  while [ ${#todo[@]} -gt 0 ]; do
    cur=${todo[0]}
    todo=("${todo[@]:1}")
    for next in ${below[$cur]}; do
      if [ "$next" = "engine/*" ]; then
        for e in "${engine_units[@]}"; do
          [[ $seen == *" $e "* ]] || { seen+="$e "; todo+=("$e"); }
        done
      elif [[ $seen != *" $next "* ]]; then
        seen+="$next "
        todo+=("$next")
      fi
    done
  done
  allowed[$u]=$seen
}
for u in "${units[@]}"; do closure "$u"; done

# Sets `found` to the unit a path names ("engine/core/Event.h" -> engine/core), or empty.
unit_of_path() {
  local path=$1 u
  found=""
  for u in "${units[@]}"; do
    if [[ $path == "$u"/* && ${#u} -gt ${#found} ]]; then found=$u; fi
  done
}

failures=0
checked=0
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
for unit in "${units[@]}"; do
  dir="$root/$unit"
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    rel=${file#"$root"/}
    # A file in a deeper unit's folder belongs to that unit.
    unit_of_path "$rel"
    [ "$found" = "$unit" ] || continue
    [[ $text =~ $pattern ]] || continue
    inc=${BASH_REMATCH[1]}
    checked=$((checked + 1))
    if [[ $inc == ../* || $inc == */../* ]]; then
      echo "$rel:$line: #include \"$inc\" climbs out of its folder; include it from the top of the tree" >&2
      failures=$((failures + 1))
      continue
    fi
    unit_of_path "$inc"
    [ -n "$found" ] || continue
    if [[ ${allowed[$unit]} != *" $found "* ]]; then
      echo "$rel:$line: #include \"$inc\" goes from $unit up (or sideways) to $found" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
             "$pattern" "$dir")
done

if [ "$failures" -gt 0 ]; then
  echo "check-includes: $failures upward include(s) among $checked includes" >&2
  exit 1
fi
echo "check-includes: $checked includes, none upward"
