#!/usr/bin/env bash
# Fails on an include that goes upward. Usage: check-includes.sh [SOURCE_ROOT]
#
# Every source and header under a unit's folder may include its own unit and the units
# below it (the table), written from the top of the tree ("engine/core/Event.h").
# A file or folder may belong to another unit than the folder around it (the members
# below the table). An include written from the file's own folder ("View/Foo.h") counts
# as the file it names; <system> includes are not looked at; an include that climbs out
# of its folder ("../") is refused.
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
game/UI: game
game-root: game/UI
app: game-root
tools/content: Runtime/Core
fuzz: game-root
bench: app tools/content
tests: app tools/content
'

# path = unit: the game's logic is `game`, its screens `game/UI`, and `game-root` is the
# composition root that knows both halves. The debug overlay is a screen; the debug log
# and the view types are the logic's.
members='
game/Test = game/UI
game/Test/LogManager.h = game
game/Test/LogManager.cpp = game
game/UI/View/ViewType.h = game
game/GameScene.h = game-root
game/GameScene.cpp = game-root
game/LaunchState.h = game-root
game/LaunchState.cpp = game-root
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

declare -A member_of=()  # path -> unit
member_paths=()
while IFS= read -r row; do
  [ -z "$row" ] && continue
  path=${row%% = *}
  member_of[$path]=${row#* = }
  member_paths+=("$path")
done <<<"$members"

# Sets `found` to the unit a path names ("engine/core/Event.h" -> engine/core), or empty:
# the longest unit folder or member path that holds it.
unit_of_path() {
  local path=$1 u best=""
  found=""
  for u in "${units[@]}"; do
    if [[ $path == "$u"/* && ${#u} -gt ${#best} ]]; then best=$u; found=$u; fi
  done
  for u in "${member_paths[@]}"; do
    if [[ ($path == "$u" || $path == "$u"/*) && ${#u} -gt ${#best} ]]; then best=$u; found=${member_of[$u]}; fi
  done
}

failures=0
checked=0
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
# The top folders that hold units, each searched once.
tops=()
for u in "${units[@]}"; do
  top=${u%%/*}
  [[ " ${tops[*]} " == *" $top "* ]] || tops+=("$top")
done
for top in "${tops[@]}"; do
  dir="$root/$top"
  [ -d "$dir" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    rel=${file#"$root"/}
    unit_of_path "$rel"
    unit=$found
    [ -n "$unit" ] || continue
    [[ $text =~ $pattern ]] || continue
    inc=${BASH_REMATCH[1]}
    checked=$((checked + 1))
    if [[ $inc == ../* || $inc == */../* ]]; then
      echo "$rel:$line: #include \"$inc\" climbs out of its folder; include it from the top of the tree" >&2
      failures=$((failures + 1))
      continue
    fi
    # Beside the file ("View/Foo.h"): the file it names.
    [ -e "${file%/*}/$inc" ] && inc="${rel%/*}/$inc"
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
